/*
 * Keeps one button focused for keys and gamepad, and draws a ring round it. Each frame handles
 * pointer use first, then the back key, then at most one navigation key. Since the interface can
 * change at any time, settle() checks the focus against the buttons reachable now before it is
 * used, and covered_ remembers buttons hidden under dialogs, newest last, so the focus can return
 * to them. The overlay hook settles once more and draws the ring while it is shown.
 */
#include "platform/ui/focus_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/core/object.h"
#include "platform/render/overlay_hooks.h"
#include "platform/ui/focus_marks.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"

namespace sp {
namespace {

constexpr double kRepeatDelay = 0.45;  // seconds a held arrow or Tab waits before repeating
// After the first repeat a held key steps about eight times a second.
constexpr double kRepeatPeriod = 0.12;

// Navigation keys by SDL's names; the gamepad's d-pad and A button arrive as arrows and Return.
constexpr const char* kRepeating[] = {"Up", "Down", "Left", "Right", "Tab"};
// These never enter held_, so holding one down doesn't repeat the press.
constexpr const char* kPressing[] = {"Return", "Keypad Enter", "Space"};

int indexOf(const std::vector<FocusTarget>& targets, const Button* b) {
  for (size_t i = 0; i < targets.size(); ++i)
    if (targets[i].button == b) return static_cast<int>(i);
  return -1;
}

bool marked(const Button* b) {
  const auto* mark = b->object().getComponent<DefaultFocus>();
  return mark && mark->enabled();
}

// Can return an unmarked button, so callers that need a marked one test it again.
Button* defaultOf(const std::vector<FocusTarget>& targets) {
  const std::vector<int> order = readingOrder(targets);
  for (int i : order)
    if (marked(targets[static_cast<size_t>(i)].button)) return targets[static_cast<size_t>(i)].button;
  return order.empty() ? nullptr : targets[static_cast<size_t>(order.front())].button;
}

bool pointerUsed(const Input& in) {
  if (in.getMouseButtonDown(0)) return true;
  return std::any_of(in.touches().begin(), in.touches().end(), [](const Touch& t) { return t.phase == Touch::Phase::Began; });
}

}  // namespace

FocusSystem::FocusSystem() {
  overlayHandle_ = OverlayHooks::add([this](DrawList2D& list, Fonts&, Renderer&, PixelSize screen) {
    if (!Engine::exists()) return;
    if (!ringShown_) return;
    // The interface may have changed since beginFrame, so the focus is checked again before the
    // ring is placed.
    settle(Engine::current());
    drawRing(list, {static_cast<float>(screen.width), static_cast<float>(screen.height)},
             Engine::current().time().unscaledTime);
  });
}

// The hook captured this and would otherwise go on calling a destroyed system.
FocusSystem::~FocusSystem() { OverlayHooks::remove(overlayHandle_); }

FocusSystem* FocusSystem::of(Engine& engine) { return engine.system<FocusSystem>(); }

Vec2 FocusSystem::window(Engine& engine) const {
  const UiSystem* ui = UiSystem::of(engine);
  return ui ? ui->windowSize() : UiSystem::kDefaultWindowSize;
}

std::vector<UiNode> FocusSystem::nodes(Engine& engine) const { return collectUi(engine, window(engine)); }

Button* FocusSystem::focused(Engine& engine) {
  settle(engine);
  return focus_;
}

void FocusSystem::beginFrame(Engine& engine) {
  if (!platformKnown_) {
    ringShown_ = !engine.app().isMobile();
    platformKnown_ = true;
  }
  Input& in = engine.input();
  if (pointerUsed(in)) followPointer(engine);
  // Escape is consumed only when an overlay took it; otherwise later readers still see it.
  if (in.backPressed() && backToTopOverlay(engine)) in.consumeKeyDown("Escape");
  std::string key;
  if (!navigationKey(in, key, engine.time().unscaledTime)) return;
  settle(engine);
  if (!focus_) {  // the keys drive, or there is nothing to press
    // Drops the held key so it doesn't resume repeating when a focus returns.
    held_.clear();
    return;
  }
  if (!ringShown_) {  // the first key press after the pointer shows where the focus is
    ringShown_ = true;
    return;
  }
  act(engine, key);
}

// The ring hides while the pointer is in use; the keys carry on from the button it pressed.
void FocusSystem::followPointer(Engine& engine) {
  ringShown_ = false;
  const UiSystem* ui = UiSystem::of(engine);
  Object* hit = ui ? ui->hitTest(engine.input().mousePosition()) : nullptr;
  Button* b = hit ? hit->getComponentInParent<Button>() : nullptr;
  // Buttons with a pointer-down handler are skipped, as are disabled ones; the previous focus then
  // stays.
  if (!b || !b->enabled() || !b->interactable || !b->onPointerDown.empty()) return;
  focus_ = b;
  chosenByDefault_ = false;
}

bool FocusSystem::backToTopOverlay(Engine& engine) {
  const Vec2 w = window(engine);
  const std::vector<UiNode> all = nodes(engine);
  // Walks back from the last node, so the topmost uncovered overlay answers.
  for (size_t i = all.size(); i-- > 0;) {
    auto* mark = all[i].object->getComponent<BackCloses>();
    auto* held = all[i].object->getComponent<BackIgnored>();
    const bool ignores = held && held->enabled();
    if ((!ignores && (!mark || !mark->enabled())) || isCovered(all, i, w)) continue;
    if (ignores) return true;
    if (!mark->closeButton)
      all[i].object->setActive(false);
    else if (mark->closeButton->enabled() && mark->closeButton->object().activeInHierarchy())
      mark->closeButton->click();
    // Ends the walk even when the close button wasn't available, so the key doesn't reach an
    // overlay further down. After a click or a hide the collected nodes may also be out of date.
    return true;
  }
  return false;
}

bool FocusSystem::keysPlayGame(const std::vector<UiNode>& all, Vec2 w) const {
  for (size_t i = 0; i < all.size(); ++i)
    if (auto* mark = all[i].object->getComponent<KeysPlayGame>(); mark && mark->enabled() && !isCovered(all, i, w))
      return true;
  return false;
}

// Makes focus_ fit the interface as it is now, or null. Say Play is focused and a dialog covers
// it: Play goes onto covered_ and the focus moves to the dialog's default. Once the dialog is
// hidden, its button is inactive and isn't remembered, Play is reachable again, and the search
// from the newest entry restores it.
void FocusSystem::settle(Engine& engine) {
  const Vec2 w = window(engine);
  const std::vector<UiNode> all = nodes(engine);
  if (keysPlayGame(all, w)) {
    focus_ = nullptr;
    return;
  }
  const std::vector<FocusTarget> targets = reachableButtons(all, w);
  if (focus_ && indexOf(targets, focus_) < 0) {
    // Still there but out of reach: a dialog (or the loading screen) covers it.
    const bool waiting = focus_->object().activeInHierarchy() && focus_->interactable && focus_->enabled();
    if (waiting && std::find(covered_.begin(), covered_.end(), focus_) == covered_.end()) covered_.push_back(focus_);
    focus_ = nullptr;
  }
  // A dialog still punching open may hold its default button outside the window for a moment:
  // a focus nobody has moved yet goes to it as soon as it can be reached.
  if (focus_ && chosenByDefault_ && !marked(focus_))
    if (Button* mark = defaultOf(targets); mark && marked(mark)) focus_ = mark;
  if (focus_) return;
  for (size_t i = covered_.size(); i-- > 0;) {
    Button* b = covered_[i];
    if (indexOf(targets, b) >= 0) {
      focus_ = b;
      chosenByDefault_ = false;
      // Drops the restored button together with the newer entries above it.
      covered_.erase(covered_.begin() + static_cast<long>(i), covered_.end());
      return;
    }
    // Buttons still active but covered stay listed. Walking downwards, an erase doesn't shift the
    // entries still to visit.
    if (!b->object().activeInHierarchy()) covered_.erase(covered_.begin() + static_cast<long>(i));
  }
  focus_ = defaultOf(targets);
  chosenByDefault_ = true;
}

bool FocusSystem::navigationKey(Input& in, std::string& key, double now) {
  for (const char* k : kPressing)
    if (in.getKeyDown(k)) {
      key = k;
      return true;
    }
  for (const char* k : kRepeating)
    if (in.getKeyDown(k)) {
      key = held_ = k;
      nextRepeat_ = now + kRepeatDelay;
      return true;
    }
  if (held_.empty()) return false;
  if (!in.getKey(held_)) {
    held_.clear();
    return false;
  }
  if (now < nextRepeat_) return false;
  // Counted from now rather than from the due time, so a long frame yields one step, not a burst.
  // A key pressed at 10.00 repeats at about 10.45 and then 10.57.
  nextRepeat_ = now + kRepeatPeriod;
  key = held_;
  return true;
}

void FocusSystem::act(Engine& engine, const std::string& key) {
  if (key == "Return" || key == "Keypad Enter" || key == "Space") {
    if (UiSystem* ui = UiSystem::of(engine))
      ui->tap(focus_->object());
    else
      focus_->click();
    return;
  }
  const std::vector<FocusTarget> targets = reachableButtons(nodes(engine), window(engine));
  const int here = indexOf(targets, focus_);
  if (here < 0) return;
  int next = -1;
  if (key == "Tab") {
    const std::vector<int> order = readingOrder(targets);
    const auto at = std::find(order.begin(), order.end(), here) - order.begin();
    const bool back = engine.input().getKey("Left Shift") || engine.input().getKey("Right Shift");
    const long n = static_cast<long>(order.size());
    // The second modulo is there because C++ remainders take the dividend's sign: from place 0 of
    // 5, going back gives -1, which becomes 4.
    next = order[static_cast<size_t>(((at + (back ? -1 : 1)) % n + n) % n)];
  } else {
    const FocusDirection d = key == "Up" ? FocusDirection::Up : key == "Down" ? FocusDirection::Down
                             : key == "Left" ? FocusDirection::Left : FocusDirection::Right;
    next = neighbour(targets, here, d);
  }
  if (next >= 0) {
    focus_ = targets[static_cast<size_t>(next)].button;
    chosenByDefault_ = false;
  }
}

// focus_ and covered_ hold plain pointers, so a destroyed object's button must leave both or later
// calls would read freed memory.
void FocusSystem::objectDestroyed(Object& object) {
  if (focus_ && &focus_->object() == &object) focus_ = nullptr;
  std::erase_if(covered_, [&](Button* b) { return &b->object() == &object; });
}

void FocusSystem::drawRing(DrawList2D& list, Vec2 screen, double now) const {
  if (!focus_ || !focus_->object().activeInHierarchy()) return;
  const auto p = placementOf(focus_->object(), screen);
  if (!p) return;
  const Rect r = p->windowRect();
  const float k = std::min(std::abs(p->scale.x), std::abs(p->scale.y));
  const auto* face = focus_->object().getComponent<Image>();
  const float grow = 12.0f * k;
  // Adding grow to the corner radius keeps the ring parallel to the button's corners: at scale 1,
  // a 200x60 button with radius 20 gets a 224x84 ring with radius 32.
  const float radius = std::min((face ? face->cornerRadius * k : 0.0f) + grow, std::min(r.width, r.height) * 0.5f + grow);
  const ScreenRect ring{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
  // A dark halo keeps the ring visible on light faces; the bright rim breathes gently.
  const float pulse = 0.8f + 0.2f * static_cast<float>(std::sin(now * 5.0));
  list.roundedRect({ring.x - 3 * k, ring.y - 3 * k, ring.width + 6 * k, ring.height + 6 * k}, radius + 3 * k,
                   Color{0.02f, 0.04f, 0.1f, 0.55f}, std::max(10.0f * k, 2.0f));
  list.roundedRect(ring, radius, Color{1.0f, 1.0f, 1.0f, pulse}, std::max(8.0f * k, 2.0f));
}

}  // namespace sp
