// Every screen of the game, with each panel it opens, lays out in a 4:3 tablet's window, at
// 16:9, in a 21:9 phone's and in a portrait window: no two interactive elements overlap, none
// is cut by the edge of the interface's area and none covers the letters of a title or counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/common/pref_keys.h"
#include "game/gameplay/UIManager.h"
#include "game/promotion/MoreAppsScrollController.h"
#include "platform/core/rect_transform.h"
#include "platform/render/fonts.h"
#include "platform/render/null_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

// 4:3, 16:9, 21:9 small and large, and a portrait window (letterboxed to 4:3).
constexpr Vec2 kShapes[] = {{800, 600}, {1280, 720}, {1680, 720}, {2520, 1080}, {600, 900}};

bool interactive(const Object& o) {
  if (auto* b = o.getComponent<Button>(); b && b->enabled()) return true;
  auto* s = o.getComponent<Slider>();
  return s && s->enabled();
}

bool takesPointers(const Object& o) {
  if (auto* img = o.getComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (auto* raw = o.getComponent<RawImage>(); raw && raw->enabled()) return true;
  return interactive(o);
}

bool isWithin(const std::vector<UiNode>& nodes, size_t node, size_t ancestor) {
  for (int i = static_cast<int>(node); i >= 0; i = nodes[static_cast<size_t>(i)].parent)
    if (static_cast<size_t>(i) == ancestor) return true;
  return false;
}

// By more than `slack` pixels each way.
bool overlap(const Rect& a, const Rect& b, float slack) {
  const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > slack && h > slack;
}

bool inside(const Rect& a, const Rect& outer, float slack) {
  return a.x >= outer.x - slack && a.y >= outer.y - slack && a.x + a.width <= outer.x + outer.width + slack &&
         a.y + a.height <= outer.y + outer.height + slack;
}

// Where the drawer puts a text's letters, in window pixels: a line wider than its box shrinks
// to fit it, wrapped lines fill it downwards.
Rect inkOf(const Text& text, const UiNode& node, Fonts& fonts) {
  const Rect box = node.placement.windowRect();
  TextStyle style;
  style.font = fonts.defaultFont(text.bold);
  style.size = text.fontSize * std::min(std::abs(node.placement.scale.x), std::abs(node.placement.scale.y));
  style.wrap = text.wrap;
  const TextMetrics m = fonts.measure(style, text.text, box.width);
  const float w = std::min(m.width, box.width), h = std::min(m.height, box.height);
  const int a = static_cast<int>(text.alignment);
  const float x = box.x + (box.width - w) * static_cast<float>(a % 3) * 0.5f;
  const float y = box.y + (box.height - h) * static_cast<float>(a / 3) * 0.5f;
  return {x, y, w, h};
}

// What a player would find wrong with the interface in a window of that size: interactive
// elements (buttons, sliders, toggles) that overlap, that the edge cuts or that cover the
// letters of a text (a title, a counter), named by their paths. An element wholly outside the
// area waits off screen; a full-screen layer that takes pointers (a modal's veil, the loading
// screen) hides what is under it. An element inside another (a mark on a tile, a button's
// label) is part of it.
std::vector<std::string> layoutFaults(const Engine& engine, Vec2 window, Fonts& fonts) {
  const std::vector<UiNode> nodes = collectUi(engine, window);
  const Rect area = viewArea(window);
  const auto onScreen = [&](size_t i) {
    const Rect r = nodes[i].placement.windowRect();
    if (r.width <= 0.0f || r.height <= 0.0f || !overlap(r, area, 0.0f)) return false;
    for (size_t j = i + 1; j < nodes.size(); ++j)
      if (nodes[j].parent >= 0 && nodes[j].blocksRaycasts && takesPointers(*nodes[j].object) &&
          !isWithin(nodes, i, j) && !isWithin(nodes, j, i) && inside(area, nodes[j].placement.windowRect(), 1.0f))
        return false;
    return true;
  };
  // A button's own label goes with its button: the overlap of two buttons says it all.
  const auto ownText = [&](size_t i) {
    for (int p = nodes[i].parent; p >= 0; p = nodes[static_cast<size_t>(p)].parent)
      if (interactive(*nodes[static_cast<size_t>(p)].object)) return true;
    return false;
  };
  std::vector<size_t> shown, texts;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    if (n.parent < 0) continue;
    const auto* t = n.object->getComponent<Text>();
    if (n.blocksRaycasts && interactive(*n.object) && onScreen(i)) shown.push_back(i);
    else if (t && t->enabled() && !t->text.empty() && n.alpha > 0.0f && !ownText(i) && onScreen(i)) texts.push_back(i);
  }
  std::vector<std::string> faults;
  for (size_t a = 0; a < shown.size(); ++a) {
    const UiNode& n = nodes[shown[a]];
    const Rect r = n.placement.windowRect();
    if (!inside(r, area, 0.5f)) faults.push_back(n.object->path() + " is cut by the window's edge");
    for (size_t b = a + 1; b < shown.size(); ++b) {
      const UiNode& m = nodes[shown[b]];
      if (isWithin(nodes, shown[b], shown[a])) continue;
      if (overlap(r, m.placement.windowRect(), 0.5f)) faults.push_back(n.object->path() + " overlaps " + m.object->path());
    }
    for (size_t t : texts)
      if (overlap(r, inkOf(*nodes[t].object->getComponent<Text>(), nodes[t], fonts), 0.5f))
        faults.push_back(n.object->path() + " covers the text of " + nodes[t].object->path());
  }
  return faults;
}

class WindowShapesTest : public GameTest {
 protected:
  void expectFits(const std::string& screen) {
    for (Vec2 w : kShapes)
      for (const std::string& fault : layoutFaults(engine(), w, fonts))
        ADD_FAILURE() << screen << " at " << w.x << "x" << w.y << ": " << fault;
  }
  Scene& open(const std::string& name) { return *(shown_ = &GameTest::open(name)); }
  // Active or not, in the screen opened last.
  Object& object(const std::string& path) {
    Object* o = shown_ ? shown_->find(path) : nullptr;
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  void tap(const std::string& path) {
    Object* o = engine().findObject(path);
    ASSERT_NE(o, nullptr) << path;
    UiSystem::of(engine())->tap(*o);
    frames(2);
  }
  void key(const char* name) {
    engine().input().pressKey(name);
    frames(1);
    engine().input().releaseKey(name);
    frames(1);
  }
  // Opens a panel by its button, lets its punch settle, checks it and closes it again.
  void expectPanelFits(const std::string& opener, const std::string& close) {
    tap(opener);
    seconds(1.2);
    expectFits(opener);
    tap(close);
    seconds(0.5);
  }

  Scene* shown_ = nullptr;
  NullRenderer renderer;
  Fonts fonts{renderer};
};

Object& button(Object& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  Object& o = parent.createChild(name);
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  o.addComponent<Image>();
  o.addComponent<Button>();
  return o;
}

TEST_F(WindowShapesTest, TheCheckNamesOverlapsAndCutsAndSkipsWhatIsHiddenOrAway) {
  scene([](Scene& s) {
    Object& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    button(canvas, "Play", {0.5f, 0.5f}, {0, 0}, {400, 120});
    button(canvas, "Modes", {0.5f, 0.5f}, {300, 50}, {400, 120});      // over Play's right end
    button(canvas, "Edge", {1.0f, 0.5f}, {100, -300}, {300, 120});     // half past the right edge
    button(canvas, "Parked", {0.5f, 1.0f}, {0, 2000}, {400, 120});    // waiting above the screen
    Object& mark = button(canvas, "Tile", {0.0f, 0.0f}, {40, 40}, {200, 200});
    button(mark, "Lock", {1.0f, 0.0f}, {20, -20}, {60, 60});           // a mark on its tile
    mark.createChild("Label").addComponent<Text>().text = "1";         // its own label
    // A title in a wide box: a button beside its letters is fine, one on them is not.
    Object& title = canvas.createChild("Title");
    auto& rt = title.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 1.0f};
    rt.anchoredPosition = {0, -50};
    rt.sizeDelta = {1400, 120};
    Text& text = title.addComponent<Text>();
    text.text = "SELECT LEVEL";
    text.fontSize = 72;
    button(canvas, "Beside", {0.5f, 1.0f}, {600, -60}, {100, 100});
    button(canvas, "Over", {0.5f, 1.0f}, {-150, -60}, {100, 100});
  });
  frames(1);
  const std::vector<std::string> want = {"Canvas/Play overlaps Canvas/Modes", "Canvas/Edge is cut by the window's edge",
                                         "Canvas/Over covers the text of Canvas/Title"};
  for (Vec2 w : kShapes) EXPECT_EQ(layoutFaults(engine(), w, fonts), want) << w.x << "x" << w.y;

  // A modal's veil hides all of that; its own buttons count.
  Object& veil = engine().findObject("Canvas")->createChild("Veil");
  veil.addComponent<RectTransform>().fill();
  veil.addComponent<Image>();
  button(veil, "Ok", {0.5f, 0.5f}, {0, 0}, {300, 100});
  button(veil, "Cancel", {0.5f, 0.5f}, {0, -60}, {300, 100});
  frames(1);
  EXPECT_EQ(layoutFaults(engine(), {1280, 720}, fonts), std::vector<std::string>{"Canvas/Veil/Ok overlaps Canvas/Veil/Cancel"});
}

TEST_F(WindowShapesTest, TheMainMenuAndEveryPanelItOpens) {
  engine().prefs().setInt(keys::Privacy, 0);
  engine().prefs().setInt(keys::TotalEarning, 12500);
  open("Main Menu");
  seconds(1.2);
  expectFits("privacy notice");
  tap("Canvas/PrivacyPolicy/Body/Buttons/Accept");
  seconds(3);  // the side buttons slide in
  expectFits("main menu");
  expectPanelFits("Canvas/SettingsButton", "Canvas/Settings/Body/Ok");
  expectPanelFits("Canvas/CoinsVideo", "Canvas/WatchVideo/Body/Buttons/NoThanks");
  expectPanelFits("Canvas/Menu/RateUsSlot/RateUs/Button", "Canvas/RateDialog/Body/Close");
  expectPanelFits("Canvas/RewardsButton", "Canvas/Rewards/Body/Close");
  expectPanelFits("Canvas/ExitButton", "Canvas/Exit/Body/Buttons/Stay");
  expectPanelFits("Canvas/Menu/PrivacySlot/Privacy/Button", "Canvas/PrivacyPolicy/Body/Buttons/Accept");

  // The more-apps list with more rows than it shows.
  auto* list = engine().findObject("MoreAppsPage")->getComponent<Kestrel::MoreAppsPage::MoreAppsScrollController>();
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 6; ++i) list->AddItem({nullptr, "Game " + std::to_string(i + 1), [] {}});
  object("Canvas/MoreAppsPanel").setActive(true);
  expectFits("more-apps list");
  object("Canvas/MoreAppsPanel").setActive(false);

  // The promo video, small on the menu and then full screen with its skip and close.
  object("Canvas/SmallPromo").setActive(true);
  expectFits("small promo video");
  object("CrossPromotionFullScreen/FullScreenPromo").setActive(true);
  object("CrossPromotionFullScreen/FullScreenPromo/Skip").setActive(true);
  object("CrossPromotionFullScreen/FullScreenPromo/Close").setActive(true);
  expectFits("full-screen promo video");
  object("CrossPromotionFullScreen/FullScreenPromo").setActive(false);

  tap("Canvas/Menu/ModesSlot/Modes/Button");
  expectFits("loading screen");
}

TEST_F(WindowShapesTest, TheOtherMenuScreens) {
  open("Splash");
  expectFits("splash");

  open("Mode Selection");
  seconds(1);
  expectFits("mode selection");
  key("Escape");
  seconds(1.2);
  expectFits("mode selection's exit dialog");

  engine().prefs().setInt(keys::UnlockedLevel, 5);
  open("Level Selection");
  seconds(1);
  object("Canvas/NativeAds").setActive(true);
  expectFits("level selection");
  expectPanelFits("Canvas/SettingsButton", "Canvas/Settings/Body/Ok");
  expectPanelFits("Canvas/CoinsVideo", "Canvas/WatchVideo/Body/Buttons/NoThanks");

  open("Vehicle Selection");
  seconds(1);
  expectFits("vehicle selection");
  object("Canvas/InsufficientCash").setActive(true);
  expectFits("vehicle selection's not-enough-coins notice");
}

TEST_F(WindowShapesTest, TheLevelRunWithItsPanels) {
  engine().prefs().setInt(keys::TotalEarning, 0);
  open("Game Play");
  frames(2);
  expectFits("showroom");
  tap("HUD/Showroom/Next");
  expectFits("showroom on a locked vehicle");
  expectPanelFits("HUD/Showroom/Buy", "HUD/InsufficientCash/Body/Buttons/Later");
  tap("HUD/Showroom/Previous");
  expectPanelFits("HUD/CoinsVideo", "HUD/WatchVideo/Body/Buttons/NoThanks");
  tap("HUD/Pause");
  seconds(1.2);
  expectFits("pause menu");
  expectPanelFits("HUD/PauseMenu/Body/Settings", "HUD/Settings/Body/Ok");
  tap("HUD/PauseMenu/Body/Resume");
  key("Escape");
  seconds(1.2);
  expectFits("exit dialog");
  tap("HUD/Exit/Body/Buttons/Stay");

  tap("HUD/Showroom/Drive");
  seconds(1);
  for (int scheme = 0; scheme < 4; ++scheme) {
    engine().prefs().setInt(keys::Controls, scheme);
    frames(2);
    expectFits("drive with control scheme " + std::to_string(scheme));
  }
  auto* hud = object("HUD").getComponent<UIManager>();
  hud->gameFailed->anchoredPosition = {0.0f, 0.0f};
  expectFits("failed panel");
  hud->gameFailed->anchoredPosition = {0.0f, 10000.0f};
  hud->gameComplete->anchoredPosition = {0.0f, 0.0f};
  expectFits("parked panel");
}

TEST_F(WindowShapesTest, TheResultsAndTheirPromotions) {
  engine().prefs().setString(keys::GameOver, "LevelComplete");
  engine().prefs().setInt(keys::Level, 2);
  open("Game Over");
  seconds(1.5);
  expectFits("level complete");
  object("Canvas/SelfCrossPromo").setActive(true);
  expectFits("level complete with our games");
  object("FullscreenPromoCanvas/PromoWindow").setActive(true);
  expectFits("full-screen promotion");
  object("FullscreenPromoCanvas/PromoWindow").setActive(false);
  object("Canvas/RateDialog").setActive(true);
  expectFits("rate dialog");

  engine().prefs().setString(keys::GameOver, "Crash");
  open("Game Over");
  seconds(1.5);
  expectFits("crash");
}

}  // namespace
}  // namespace sp::test
