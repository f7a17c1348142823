/*
 * Turns mouse and touch changes into button presses, releases and clicks, and draws the canvases
 * from an overlay hook. The map from pointers to buttons ties a press to its release: a button
 * goes down with its first pointer and up with its last. Hit tests collect the interface afresh,
 * so they see what earlier handlers changed. tap sends the same press and release from code, under
 * its own pointer id.
 */
#include "platform/ui/ui_system.h"

#include <functional>
#include <set>

#include "platform/core/engine.h"
#include "platform/render/overlay_hooks.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_drawer.h"
#include "platform/ui/widgets.h"

namespace sp {
namespace {

void fire(const std::vector<std::function<void()>>& handlers) {
  // Copied: a handler may change the list.
  const auto now = handlers;  // NOLINT(performance-unnecessary-copy-initialization)
  for (const auto& h : now)
    if (h) h();
}

bool isWithin(const Object* o, const Object& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

}  // namespace

UiSystem::UiSystem() : drawer_(std::make_unique<CanvasDrawer>()) {
  overlayHandle_ = OverlayHooks::add([this](DrawList2D& list, Fonts& fonts, Renderer& renderer, PixelSize screen) {
    if (!Engine::exists()) return;
    const Vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Laid out for the size being drawn, while hit tests use window_; the two must agree for a tap
    // to land on what is seen.
    drawer_->draw(collectUi(Engine::current(), size), size, list, fonts, renderer,
                  Engine::current().time().unscaledTime);
  });
}

UiSystem::~UiSystem() { OverlayHooks::remove(overlayHandle_); }

UiSystem* UiSystem::of(Engine& engine) { return engine.system<UiSystem>(); }

std::vector<UiNode> UiSystem::nodes() const {
  return Engine::exists() ? collectUi(Engine::current(), window_) : std::vector<UiNode>{};
}

Object* UiSystem::hitTest(Vec2 windowPoint) const {
  // Kept in a local because the hit points into this list.
  const std::vector<UiNode> all = nodes();
  const Hit hit = sp::hitTest(all, windowPoint);
  return hit.node ? hit.node->object : nullptr;
}

std::optional<Rect> UiSystem::windowRect(const Object& element) const {
  // Checked here because placementOf walks the parents without looking at whether they are active.
  if (!element.activeInHierarchy()) return std::nullopt;
  const auto p = placementOf(element, window_);
  if (!p) return std::nullopt;
  return p->windowRect();
}

Vec2 UiSystem::windowToCanvas(const Canvas& canvas, Vec2 windowPoint) const {
  return placeCanvas(canvas, window_).toLayout(windowPoint);
}

Vec2 UiSystem::canvasToWindow(const Canvas& canvas, Vec2 canvasPoint) const {
  return placeCanvas(canvas, window_).toWindow(canvasPoint);
}

bool UiSystem::tap(Object& element) {
  if (!element.activeInHierarchy() || element.destroyPending()) return false;
  if (Engine::exists()) Engine::current().createPending();  // between frames: as a frame would first
  const auto p = placementOf(element, window_);
  if (!p) return false;
  const Vec2 at = p->windowCenter();
  const std::vector<UiNode> all = nodes();
  const Hit hit = sp::hitTest(all, at);
  // Decided before the press, whose handlers may move, hide or disable the element.
  bool received = false;
  if (hit.node) {
    auto* own = element.getComponentInParent<Button>();
    const bool onElement = isWithin(hit.node->object, element);
    const bool onItsButton = hit.button && hit.button == own;
    received = (onElement || onItsButton) && (!hit.button || hit.buttonInteractable);
  }
  // Sent even when received is false, so a button covering the element gets the tap, as it would
  // from a finger.
  press(kTapPointer, at);
  release(kTapPointer, at);
  return received;
}

int UiSystem::holders(const Button* button) const {
  int n = 0;
  for (const auto& [id, b] : pressed_) n += b == button;
  return n;
}

void UiSystem::press(PointerId pointer, Vec2 at) {
  if (pressed_.count(pointer)) release(pointer, at, true);  // its release was missed
  const std::vector<UiNode> all = nodes();
  const Hit hit = sp::hitTest(all, at);
  if (!hit.button || !hit.buttonInteractable) return;
  // Counted before this pointer is stored, or it would count itself. With two fingers on one pedal
  // the counts are 0 and then 1, so pointer-down fires once.
  const bool first = holders(hit.button) == 0;
  pressed_[pointer] = hit.button;
  if (!first) return;
  hit.button->setPressed(true);
  fire(hit.button->onPointerDown);
}

void UiSystem::release(PointerId pointer, Vec2 at, bool cancelled) {
  const auto it = pressed_.find(pointer);
  if (it == pressed_.end()) return;
  Button* button = it->second;
  // Erased before counting, so that holders sees just the other pointers.
  pressed_.erase(it);
  if (holders(button) > 0) return;  // another finger still holds it
  button->setPressed(false);
  fire(button->onPointerUp);
  if (cancelled) return;
  // Collected again after the pointer-up handlers: the click needs this same button to be on top
  // at the release point and still interactable.
  const std::vector<UiNode> all = nodes();
  const Hit hit = sp::hitTest(all, at);
  if (hit.button == button && hit.buttonInteractable) button->click();
}

std::optional<Vec2> UiSystem::heldAt(const Button& button) const {
  for (const auto& [id, b] : pressed_) {
    if (b != &button) continue;
    if (id == kMousePointer) return mouse_;
    if (auto it = touches_.find(id); it != touches_.end()) return it->second;
  }
  return std::nullopt;
}

// Pointers are taken after the frame's new components exist, so that a tap in the first frame of
// a screen reaches its operations' components created, not still waiting to be.
void UiSystem::afterCreate(Engine& engine) {
  const Input& in = engine.input();
  mouse_ = in.mousePosition();
  if (in.getMouseButtonDown(0)) press(kMousePointer, in.mousePosition());
  if (in.getMouseButtonUp(0)) release(kMousePointer, in.mousePosition());

  std::map<PointerId, Vec2> down;
  std::set<PointerId> ended;
  for (const Touch& t : in.touches()) {
    const PointerId id = t.id;
    const bool known = touches_.count(id) > 0;
    if (t.phase == Touch::Phase::Ended) {
      // Without this skip, a touch reported as ended in two frames running would be unknown in the
      // second, and so be pressed and clicked again. Its id stays in ended, so further repeats are
      // skipped too.
      if (endedLast_.count(id)) {  // still reported after its release
        ended.insert(id);
        continue;
      }
      if (!known) press(id, t.position);  // down and up within one frame
      release(id, t.position);
      ended.insert(id);
      continue;
    }
    if (!known) press(id, t.position);
    down[id] = t.position;
  }
  // A touch that vanished without ending was taken away (focus lost): no click.
  for (const auto& [id, pos] : touches_)
    if (!down.count(id) && !ended.count(id)) release(id, pos, true);
  touches_ = std::move(down);
  endedLast_ = std::move(ended);
}

void UiSystem::objectDestroyed(Object& object) {
  // Drops each pointer holding a button on this object, so its later release finds no entry and
  // never touches the destroyed button.
  for (auto it = pressed_.begin(); it != pressed_.end();)
    it = &it->second->object() == &object ? pressed_.erase(it) : std::next(it);
}

}  // namespace sp
