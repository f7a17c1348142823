/*
 * Turns the screen the client holds into a tree of UI objects and keeps at most one such tree.
 * Each sync compares the id of the client's screen with the id the window was built for, destroys
 * a window that no longer matches and builds one that is lacking. The close button does not touch
 * the tree: it clears the client's screen, and the next sync removes the objects. The client must
 * pass on destroyed objects through forget, or window_ would dangle.
 */
#include "platform/sdk/games_overlay.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/core/rect_transform.h"
#include "platform/sdk/play_games.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace sp {
namespace {
constexpr int kSortOrder = 998;  // above the game, below a shown ad
constexpr float kRowHeight = 52.0f;
constexpr float kCardWidth = 1240.0f;

// Anchor and pivot are the same point, so position is the gap between that point of the parent and
// the same point of the object. With anchor {1, 1} and position {-30, -30} the top right corner
// sits 30 units inside the parent's top right corner.
RectTransform& placeAt(Object& o, Vec2 anchor, Vec2 position, Vec2 size) {
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

Text& textAt(Object& parent, std::string name, std::string text, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
             TextAnchor align = TextAnchor::MiddleCenter) {
  Object& o = parent.createChild(std::move(name));
  placeAt(o, anchor, position, size);
  Text& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.alignment = align;
  return t;
}
}  // namespace

void GamesScreenWindow::Close() { PlayGames::of(Engine::current()).closeScreen(); }

// The close button finds its operation by the string "Close" given to bind, so the name listed
// here and that string must stay the same.
SP_OPERATIONS(GamesScreenWindow, Close);

Object& GamesOverlay::build(Engine& engine, const GamesScreen& screen) {
  Object& root = engine.persistentScene().createObject("GamesScreen");
  root.addComponent<Canvas>().sortOrder = kSortOrder;
  GamesScreenWindow& window = root.addComponent<GamesScreenWindow>();
  Object& veil = root.createChild("Veil");
  veil.addComponent<RectTransform>().fill();
  veil.addComponent<Image>().color = Color::rgb(0x050a16, 0.8f);  // blocks the game behind

  // An empty list still gets the height of one row, which holds the "Nothing here yet" text. Three
  // rows make a list of 156 and a card of 376.
  const float listHeight = std::max<float>(1.0f, static_cast<float>(screen.rows.size())) * kRowHeight;
  const float cardHeight = std::min(1040.0f, listHeight + 220.0f);
  Object& card = veil.createChild("Window");
  placeAt(card, {0.5f, 0.5f}, {0.0f, 0.0f}, {kCardWidth, cardHeight});
  Image& back = card.addComponent<Image>();
  back.color = Color::rgb(0xf5f7fa);
  back.cornerRadius = 28.0f;
  Text& title = textAt(card, "Title", screen.title, {0.5f, 1.0f}, {0.0f, -30.0f}, {kCardWidth - 240.0f, 90.0f}, 60.0f);
  title.bold = true;
  title.color = Color::rgb(0x202124);
  textAt(card, "Service", "Play Games", {0.0f, 1.0f}, {40.0f, -30.0f}, {300.0f, 60.0f}, 28.0f, TextAnchor::MiddleLeft).color =
      Color::rgb(0x01875f);

  Object& list = card.createChild("List");
  placeAt(list, {0.5f, 1.0f}, {0.0f, -150.0f}, {kCardWidth - 80.0f, listHeight});
  for (size_t i = 0; i < screen.rows.size(); ++i) {
    Object& row = list.createChild("Row" + std::to_string(i));
    placeAt(row, {0.5f, 1.0f}, {0.0f, -kRowHeight * static_cast<float>(i)}, {kCardWidth - 80.0f, kRowHeight});
    Image& stripe = row.addComponent<Image>();
    stripe.color = i % 2 ? Color::rgb(0xf5f7fa) : Color::rgb(0xe8ecf2);
    stripe.raycastTarget = false;
    // The row is 1160 wide; two halves of 560 and a margin of 20 at each end fill it exactly, so
    // name and value do not overlap.
    const Vec2 half{(kCardWidth - 120.0f) / 2.0f, kRowHeight};
    textAt(row, "Name", screen.rows[i].first, {0.0f, 0.5f}, {20.0f, 0.0f}, half, 34.0f, TextAnchor::MiddleLeft).color =
        Color::rgb(0x202124);
    textAt(row, "Value", screen.rows[i].second, {1.0f, 0.5f}, {-20.0f, 0.0f}, half, 34.0f, TextAnchor::MiddleRight).color =
        Color::rgb(0x3c4043);
  }
  if (screen.rows.empty())
    textAt(list, "Empty", "Nothing here yet", {0.5f, 0.5f}, {0.0f, 0.0f}, {kCardWidth - 80.0f, kRowHeight}, 34.0f).color =
        Color::rgb(0x5f6368);

  Object& close = card.createChild("Close");
  placeAt(close, {1.0f, 1.0f}, {-30.0f, -30.0f}, {90.0f, 90.0f});
  Image& closeBack = close.addComponent<Image>();
  closeBack.color = Color::rgb(0x5f6368);
  closeBack.cornerRadius = 45.0f;
  close.addComponent<Button>().bind(window, "Close");
  textAt(close, "Label", "X", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}, 44.0f).bold = true;
  return root;
}

void GamesOverlay::sync(Engine& engine) {
  const auto& screen = client_.screen();
  // -1 stands for no screen, the same value windowFor_ starts with.
  const long want = screen ? screen->id : -1;
  if (window_ && want != windowFor_) {
    engine.destroy(*window_);
    window_ = nullptr;
  }
  // Also rebuilds a window that something else destroyed while its screen is still open, because
  // forget has cleared window_ by then.
  if (screen && !window_) window_ = &build(engine, *screen);
  windowFor_ = want;
}

// Compares with the root only; the destruction of a child or of an unrelated object changes
// nothing.
void GamesOverlay::forget(Object& object) {
  if (window_ == &object) window_ = nullptr;
}

}  // namespace sp
