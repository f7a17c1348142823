// Keyboard and gamepad focus: where the arrows and Tab lead, what counts as reachable, the
// focus a dialog takes and gives back, the back key on open overlays, and the keys left to the
// game while it drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/operations.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_marks.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

struct Presses : Component {
  SP_COMPONENT(Presses)
 public:
  std::vector<std::string> log;
  void Hit(std::string who) { log.push_back(std::move(who)); }
};
const OperationRegistrar kOps{"Presses", {{"Hit", op(&Presses::Hit)}}};

FocusTarget target(float x, float y, float w = 100, float h = 60) { return {nullptr, Rect{x, y, w, h}}; }

// A 3 x 2 grid with a wide button below it and a small one up in the right corner:
//   0 1 2        5
//   3 4 .
//    6666
const std::vector<FocusTarget> kLayout = {target(100, 200), target(300, 200), target(500, 200), target(100, 320),
                                          target(300, 320), target(1100, 20, 60, 60), target(150, 460, 400, 80)};

TEST(FocusNavigation, ArrowsGoToTheNearestThatWayAndWrapWithinTheRow) {
  struct Case {
    int from;
    FocusDirection d;
    int to;
  };
  const Case cases[] = {
      {0, FocusDirection::Right, 1}, {1, FocusDirection::Right, 2}, {2, FocusDirection::Right, 5},  // up and right
      {4, FocusDirection::Right, 2},                                   // nothing right in its row: the nearest that way
      {5, FocusDirection::Right, 0},                                   // nothing that way: the far end of the nearest row
      {1, FocusDirection::Down, 4},  {4, FocusDirection::Down, 6},   {6, FocusDirection::Up, 4},
      {0, FocusDirection::Left, 2},  {2, FocusDirection::Down, 4},     // below-left, within the cone
      {5, FocusDirection::Down, 6},  {0, FocusDirection::Up, 6},       // up from the top wraps to the bottom
      {5, FocusDirection::Left, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(neighbour(kLayout, c.from, c.d), c.to) << "from " << c.from << " direction " << static_cast<int>(c.d);
  EXPECT_EQ(neighbour({target(0, 0)}, 0, FocusDirection::Right), -1);
  EXPECT_EQ(neighbour(kLayout, 9, FocusDirection::Right), -1);
}

TEST(FocusNavigation, ReadingOrderGoesRowByRowLeftToRight) {
  EXPECT_EQ(readingOrder(kLayout), (std::vector<int>{5, 0, 1, 2, 3, 4, 6}));
  // A slightly lower button still belongs to the row; a much lower one starts the next.
  EXPECT_EQ(readingOrder({target(300, 105), target(100, 100), target(100, 200)}), (std::vector<int>{1, 0, 2}));
  EXPECT_TRUE(readingOrder({}).empty());
}

class FocusTest : public test::EngineTest {
 protected:
  FocusTest() {
    engine().addSystem(std::make_unique<UiSystem>());
    engine().addSystem(std::make_unique<FocusSystem>());
    focus = FocusSystem::of(engine());
    scene();
    canvas = &engine().activeScene()->createObject("Canvas");
    canvas->addComponent<Canvas>();
    presses = &canvas->addComponent<Presses>();
  }
  Object& element(Object& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = parent.createChild(name);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
  }
  Button& button(Object& parent, const std::string& name, Vec2 pos) {
    Object& o = element(parent, name, pos, {300, 120});
    o.addComponent<Image>();
    Button& b = o.addComponent<Button>();
    b.bind(*presses, "Hit", {name});
    return b;
  }
  // A modal panel: a full-screen veil that catches pointers.
  Object& panel(const std::string& name) {
    Object& o = canvas->createChild(name);
    o.addComponent<RectTransform>().fill();
    o.addComponent<Image>();
    return o;
  }
  void key(const std::string& k) {
    engine().input().pressKey(k);
    frames(1);
    engine().input().releaseKey(k);
    frames(1);
  }
  std::string focused() {
    Button* b = focus->focused(engine());
    return b ? b->object().name() : "none";
  }

  FocusSystem* focus = nullptr;
  Object* canvas = nullptr;
  Presses* presses = nullptr;
};

TEST_F(FocusTest, OnlyButtonsATapWouldPressAreReachable) {
  button(*canvas, "Plain", {0, 300});
  button(*canvas, "Disabled", {0, 150}).interactable = false;
  button(*canvas, "Pedal", {0, 0}).onPointerDown.push_back([] {});
  button(*canvas, "Offscreen", {0, 1400});
  Button& covered = button(*canvas, "Covered", {0, -150});
  element(*canvas, "Cover", {0, -150}, {100, 100}).addComponent<Image>();  // over its centre
  (void)covered;
  frames(1);
  const auto all = collectUi(engine(), UiSystem::kDefaultWindowSize);
  const auto targets = reachableButtons(all, UiSystem::kDefaultWindowSize);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].button->object().name(), "Plain");
}

TEST_F(FocusTest, ScreenOpensOnItsDefaultAndArrowsTabAndReturnWork) {
  button(*canvas, "Top", {0, 300});
  button(*canvas, "Left", {-400, 0});
  button(*canvas, "Play", {0, 0}).object().addComponent<DefaultFocus>();
  button(*canvas, "Right", {400, 0});
  frames(1);
  EXPECT_EQ(focused(), "Play");
  key("Right");
  EXPECT_EQ(focused(), "Right");
  key("Up");
  EXPECT_EQ(focused(), "Top");
  key("Tab");
  EXPECT_EQ(focused(), "Left");
  engine().input().pressKey("Left Shift");
  key("Tab");
  engine().input().releaseKey("Left Shift");
  EXPECT_EQ(focused(), "Top");
  key("Return");
  key("Space");
  EXPECT_EQ(presses->log, (std::vector<std::string>{"Top", "Top"}));
}

TEST_F(FocusTest, AHeldArrowRepeatsAfterAPause) {
  for (int i = 0; i < 5; ++i) button(*canvas, "B" + std::to_string(i), {-800.0f + 400.0f * i, 0});
  frames(1);
  ASSERT_EQ(focused(), "B0");
  engine().input().pressKey("Right");
  frames(1);
  EXPECT_EQ(focused(), "B1");
  seconds(0.4);
  EXPECT_EQ(focused(), "B1");
  seconds(0.1);  // the first repeat at 0.45 s, then one every 0.12 s
  EXPECT_EQ(focused(), "B2");
  engine().input().releaseKey("Right");
  seconds(1);
  EXPECT_EQ(focused(), "B2");
}

TEST_F(FocusTest, ADialogTakesTheFocusAndGivesItBackWhenClosed) {
  button(*canvas, "Menu1", {-400, 0});
  button(*canvas, "Menu2", {400, 0});
  frames(1);
  key("Right");
  ASSERT_EQ(focused(), "Menu2");
  Object& dialog = panel("Dialog");
  button(dialog, "No", {-200, 0});
  button(dialog, "Yes", {200, 0}).object().addComponent<DefaultFocus>();
  frames(1);
  EXPECT_EQ(focused(), "Yes");
  key("Left");
  EXPECT_EQ(focused(), "No");  // the menu behind is out of reach
  key("Left");
  EXPECT_EQ(focused(), "Yes");
  dialog.setActive(false);
  frames(1);
  EXPECT_EQ(focused(), "Menu2");
  // A focused button that goes away leaves the focus to the screen's default.
  canvas->find("Menu2")->setActive(false);
  frames(1);
  EXPECT_EQ(focused(), "Menu1");
}

TEST_F(FocusTest, BackClosesTheTopmostUncoveredOverlayOrIsDroppedUnderALoad) {
  Object& lower = panel("Lower");
  Button& lowerClose = button(lower, "LowerClose", {0, 0});
  lower.addComponent<BackCloses>().closeButton = &lowerClose;
  Object& upper = panel("Upper");  // no close button: the back key hides it
  upper.addComponent<BackCloses>();
  Object& screen = panel("Tracked");  // an overlay the screen's own back rule looks after
  screen.setActive(false);
  frames(1);

  engine().input().pressKey("Escape");
  frames(1);
  EXPECT_FALSE(upper.activeSelf());
  EXPECT_TRUE(lower.activeSelf());
  EXPECT_TRUE(presses->log.empty());
  EXPECT_FALSE(engine().input().backPressed()) << "the screens must not see the press";
  engine().input().releaseKey("Escape");
  frames(1);

  // Covered by another panel, an overlay waits for it to close.
  screen.setActive(true);
  frames(1);
  engine().input().pressKey("Escape");
  frames(1);
  EXPECT_TRUE(presses->log.empty());
  engine().input().releaseKey("Escape");
  screen.setActive(false);
  frames(1);

  key("Escape");
  EXPECT_EQ(presses->log, (std::vector<std::string>{"LowerClose"}));

  // An overlay whose close button is not shown yet, and a loading screen on top of it: each
  // takes the key and closes nothing.
  Object& video = panel("Video");
  Button& videoClose = button(video, "VideoClose", {0, 0});
  video.addComponent<BackCloses>().closeButton = &videoClose;
  videoClose.object().setActive(false);
  Object& loading = panel("Loading");
  loading.addComponent<BackIgnored>();
  for (int shown = 0; shown < 2; ++shown) {
    frames(1);
    engine().input().pressKey("Escape");
    frames(1);
    EXPECT_EQ(presses->log, (std::vector<std::string>{"LowerClose"}));
    EXPECT_TRUE(video.activeSelf());
    EXPECT_FALSE(engine().input().backPressed()) << "the screens must not see the press";
    engine().input().releaseKey("Escape");
    loading.setActive(false);
  }
  videoClose.object().setActive(true);
  frames(1);
  key("Escape");
  EXPECT_EQ(presses->log, (std::vector<std::string>{"LowerClose", "VideoClose"}));
}

TEST_F(FocusTest, WhileTheGameIsDrivenTheKeysAreItsOwn) {
  button(*canvas, "Pause", {800, 400});
  Object& driving = canvas->createChild("Driving");
  driving.addComponent<RectTransform>().fill();
  driving.addComponent<KeysPlayGame>();
  frames(1);
  EXPECT_EQ(focused(), "none");
  key("Return");
  key("Space");
  EXPECT_TRUE(presses->log.empty());
  // A pause menu covers the road: the menus have the keys again.
  Object& pause = panel("PauseMenu");
  button(pause, "Resume", {0, 0});
  frames(1);
  EXPECT_EQ(focused(), "Resume");
  key("Return");
  EXPECT_EQ(presses->log, (std::vector<std::string>{"Resume"}));
}

TEST_F(FocusTest, RingHidesOnAClickAndTheNextKeyOnlyShowsItWhereTheClickWas) {
  button(*canvas, "A", {-400, 0});
  button(*canvas, "B", {400, 0});
  frames(1);
  EXPECT_TRUE(focus->ringShown());  // desktop: shown from the start
  ASSERT_EQ(focused(), "A");
  engine().input().setMousePosition({640 + 400 * 2 / 3.0f, 360});  // on B
  engine().input().pressMouse(0);
  frames(1);
  engine().input().releaseMouse(0);
  frames(1);
  EXPECT_FALSE(focus->ringShown());
  EXPECT_EQ(presses->log, (std::vector<std::string>{"B"}));
  key("Right");
  EXPECT_TRUE(focus->ringShown());
  EXPECT_EQ(focused(), "B");  // where the click was
  key("Right");
  EXPECT_EQ(focused(), "A");
}

}  // namespace
}  // namespace sp
