#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/operations.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

// Records which of its buttons' operations ran.
struct Clicks : Component {
  SP_COMPONENT(Clicks)
 public:
  std::vector<std::string> log;
  void Hit(std::string who) { log.push_back(std::move(who)); }
};
SP_OPERATIONS(Clicks, Hit);

class PointerTest : public test::EngineTest {
 protected:
  PointerTest() {
    engine().addSystem(std::make_unique<UiSystem>());
    ui = UiSystem::of(engine());
    scene();
    canvas = &engine().activeScene()->createObject("Canvas");
    canvas->addComponent<Canvas>();
    clicks = &canvas->addComponent<Clicks>();
  }
  // Reference pixels; the headless window is 1280x720, two thirds of the reference.
  Object& element(Object& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = parent.createChild(name);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
  }
  Button& button(Object& parent, const std::string& name, Vec2 pos, Vec2 size = {300, 120}) {
    Object& o = element(parent, name, pos, size);
    o.addComponent<Image>();
    Button& b = o.addComponent<Button>();
    b.bind(*clicks, "Hit", {name});
    return b;
  }
  Image& blocker(Object& parent, const std::string& name) {
    Object& o = parent.createChild(name);
    o.addComponent<RectTransform>().fill();
    return o.addComponent<Image>();
  }
  // The window point of a reference position relative to the screen centre (+y up).
  static Vec2 at(Vec2 ref) { return Vec2{640, 360} + Vec2{ref.x, -ref.y} * (2.0f / 3.0f); }
  void mouse(Vec2 window, bool down) {
    engine().input().setMousePosition(window);
    if (down) engine().input().pressMouse(0);
    else engine().input().releaseMouse(0);
    frames(1);
  }

  UiSystem* ui = nullptr;
  Object* canvas = nullptr;
  Clicks* clicks = nullptr;
};

// Says whether it had been created when its operation ran.
struct Awake : Component {
  SP_COMPONENT(Awake)
 public:
  bool awoken = false;
  std::vector<bool> runs;
  void awake() override { awoken = true; }
  void Run() { runs.push_back(awoken); }
};
SP_OPERATIONS(Awake, Run);

TEST_F(PointerTest, ATapInTheFirstFrameOfAScreenReachesItsCreatedComponents) {
  // A fresh screen, as a scene switch leaves it: its components are created in its first frame.
  auto build = [this](Scene& s) {
    Object& c = s.createObject("Canvas");
    c.addComponent<Canvas>();
    Object& o = element(c, "Play", {0, 0}, {300, 120});
    o.addComponent<Image>();
    o.addComponent<Button>().bind(c.addComponent<Awake>(), "Run");
  };
  Awake* pilot = scene(build).find("Canvas")->getComponent<Awake>();
  engine().input().setMousePosition(at({0, 0}));
  engine().input().pressMouse(0);  // a quick click, down and up within the screen's first frame
  engine().input().releaseMouse(0);
  frames(1);
  EXPECT_EQ(pilot->runs, std::vector<bool>{true});

  Scene& next = scene(build);
  Awake* tapped = next.find("Canvas")->getComponent<Awake>();
  EXPECT_TRUE(ui->tap(*next.find("Canvas/Play")));  // between frames, before the first one
  EXPECT_EQ(tapped->runs, std::vector<bool>{true});
}

TEST_F(PointerTest, TopmostTargetWinsAndCoveredOrDisabledButtonsDoNotReact) {
  Button& under = button(*canvas, "Under", {0, 0});
  Button& over = button(*canvas, "Over", {100, 0});  // later sibling: drawn on top
  Button& off = button(*canvas, "Off", {0, 300});
  off.interactable = false;
  Button& behind = button(*canvas, "Behind", {0, -300});
  Object& label = element(behind.object(), "Label", {0, 0}, {300, 120});
  label.addComponent<Text>().text = "not a target";
  frames(1);

  EXPECT_EQ(ui->hitTest(at({120, 0})), &over.object());   // where they overlap
  EXPECT_EQ(ui->hitTest(at({-120, 0})), &under.object()); // only under
  EXPECT_EQ(ui->hitTest(at({0, -300})), &behind.object()); // a text is not a target
  EXPECT_EQ(ui->hitTest(at({0, 500})), nullptr);

  EXPECT_TRUE(ui->tap(over.object()));
  EXPECT_FALSE(ui->tap(under.object()));  // its centre lies under "Over"
  EXPECT_FALSE(ui->tap(off.object()));
  EXPECT_TRUE(ui->tap(label));            // a label taps its button
  EXPECT_EQ(clicks->log, (std::vector<std::string>{"Over", "Over", "Behind"}));

  // A disabled button still stops the pointer: what lies under it gets nothing.
  Button& below = button(*canvas, "Below", {0, -450});
  button(*canvas, "Cover", {0, -450}).interactable = false;
  EXPECT_FALSE(ui->tap(below.object()));
  EXPECT_EQ(clicks->log.size(), 3u);
}

TEST_F(PointerTest, ModalBackdropBlocksTheMenuBehind) {
  Button& play = button(*canvas, "Play", {0, 0});
  Object& dialog = canvas->createChild("Dialog");
  dialog.addComponent<RectTransform>().fill();
  dialog.addComponent<Image>().color = {0, 0, 0, 0.6f};
  Button& yes = button(dialog, "Yes", {0, -200});
  frames(1);
  EXPECT_FALSE(ui->tap(play.object()));
  EXPECT_TRUE(ui->tap(yes.object()));
  dialog.setActive(false);
  EXPECT_TRUE(ui->tap(play.object()));
  EXPECT_FALSE(ui->tap(yes.object()));  // inactive
  // A decorative image that does not take raycasts lets the pointer through.
  dialog.setActive(true);
  dialog.getComponent<Image>()->raycastTarget = false;
  EXPECT_TRUE(ui->tap(play.object()));
  EXPECT_EQ(clicks->log, (std::vector<std::string>{"Yes", "Play", "Play"}));
}

TEST_F(PointerTest, CanvasGroupsGateTheirSubtree) {
  Button& back = button(*canvas, "Back", {0, 0});
  Object& controls = element(*canvas, "Controls", {0, 0}, {600, 400});
  auto& group = controls.addComponent<CanvasGroup>();
  Object& inner = element(controls, "Inner", {0, 0}, {600, 400});
  Button& gas = button(inner, "Gas", {0, 0});
  frames(1);

  EXPECT_TRUE(ui->tap(gas.object()));
  group.interactable = false;  // shown but dead, and still covering
  EXPECT_FALSE(ui->tap(gas.object()));
  EXPECT_FALSE(ui->tap(back.object()));
  group.blocksRaycasts = false;  // pointers pass through to what is behind
  EXPECT_EQ(ui->hitTest(at({0, 0})), &back.object());
  EXPECT_TRUE(ui->tap(back.object()));
  group.interactable = true;
  group.blocksRaycasts = true;
  group.alpha = 0.0f;  // invisible, yet it still takes the pointer
  EXPECT_TRUE(ui->tap(gas.object()));
  EXPECT_EQ(clicks->log, (std::vector<std::string>{"Gas", "Back", "Gas"}));
}

TEST_F(PointerTest, HigherSortOrderCanvasIsOnTop) {
  Object& hud = engine().activeScene()->createObject("Hud");
  hud.addComponent<Canvas>().sortOrder = -1;  // created later, but below
  Button& pause = button(hud, "Pause", {0, 0});
  Button& menu = button(*canvas, "Menu", {0, 0});
  frames(1);
  EXPECT_EQ(ui->hitTest(at({0, 0})), &menu.object());
  hud.getComponent<Canvas>()->sortOrder = 5;
  EXPECT_EQ(ui->hitTest(at({0, 0})), &pause.object());
  EXPECT_TRUE(ui->tap(pause.object()));
}

TEST_F(PointerTest, PressTintsPointerEventsAndClickOnReleaseOverTheSameButton) {
  Button& gas = button(*canvas, "Gas", {-400, 0});
  std::vector<std::string> events;
  gas.onPointerDown.push_back([&] { events.push_back("down"); });
  gas.onPointerUp.push_back([&] { events.push_back("up"); });
  frames(1);

  mouse(at({-400, 0}), true);
  EXPECT_TRUE(gas.pressed());
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  frames(3);  // held: nothing more
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  mouse(at({-400, 0}), false);
  EXPECT_FALSE(gas.pressed());
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks->log, std::vector<std::string>{"Gas"});

  // Dragged off before release: pointer-up, but no click.
  mouse(at({-400, 0}), true);
  mouse(at({400, 300}), false);
  EXPECT_EQ(events.size(), 4u);
  EXPECT_EQ(clicks->log.size(), 1u);

  // A press that starts elsewhere and ends on the button is no click either.
  mouse(at({400, 300}), true);
  mouse(at({-400, 0}), false);
  EXPECT_EQ(events.size(), 4u);
  EXPECT_EQ(clicks->log.size(), 1u);
}

TEST_F(PointerTest, TouchesHoldSeparateButtonsAtOnce) {
  Button& gas = button(*canvas, "Gas", {400, 0});
  Button& brake = button(*canvas, "Brake", {-400, 0});
  int gasDown = 0, gasUp = 0, brakeDown = 0, brakeUp = 0;
  gas.onPointerDown.push_back([&] { ++gasDown; });
  gas.onPointerUp.push_back([&] { ++gasUp; });
  brake.onPointerDown.push_back([&] { ++brakeDown; });
  brake.onPointerUp.push_back([&] { ++brakeUp; });
  using P = Touch::Phase;
  auto touches = [&](std::vector<Touch> t) {
    engine().input().setTouches(std::move(t));
    frames(1);
  };
  touches({{1, at({400, 0}), P::Began}});
  touches({{1, at({400, 0}), P::Stationary}, {2, at({-400, 0}), P::Began}});
  EXPECT_TRUE(gas.pressed());
  EXPECT_TRUE(brake.pressed());
  touches({{1, at({400, 0}), P::Ended}, {2, at({-400, 0}), P::Stationary}});
  EXPECT_FALSE(gas.pressed());
  EXPECT_TRUE(brake.pressed());
  touches({{1, at({400, 0}), P::Ended}, {2, at({-400, 0}), P::Stationary}});  // reported once more
  touches({});  // finger 2 taken away without ending (focus lost): released, no click
  EXPECT_FALSE(brake.pressed());
  EXPECT_EQ((std::vector<int>{gasDown, gasUp, brakeDown, brakeUp}), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(clicks->log, std::vector<std::string>{"Gas"});

  touches({{3, at({-400, 0}), P::Ended}});  // down and up within one frame
  EXPECT_EQ(clicks->log, (std::vector<std::string>{"Gas", "Brake"}));
}

TEST_F(PointerTest, TapFollowsPunchScaleAndWindowSize) {
  Object& panel = element(*canvas, "Panel", {0, 0}, {800, 600});
  Button& ok = button(panel, "Ok", {0, -200});
  frames(1);
  panel.transform().setLocalScale({0, 0, 1});  // the first frame of a pop-in: nothing to hit
  EXPECT_FALSE(ui->tap(ok.object()));
  panel.transform().setLocalScale({1.5f, 1.5f, 1});
  EXPECT_EQ(ui->hitTest(at({0, -300})), &ok.object());  // moved out with the overshoot
  EXPECT_TRUE(ui->tap(ok.object()));

  ui->setWindowSize({1920, 1080});
  const auto r = ui->windowRect(ok.object());
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->width, 450.0f, 1e-3f);
  EXPECT_EQ(ui->hitTest({960, 540 + 300}), &ok.object());
  EXPECT_NEAR(ui->windowToCanvas(*canvas->getComponent<Canvas>(), {960, 540}).x, 960.0f, 1e-3f);
  EXPECT_EQ(clicks->log, std::vector<std::string>{"Ok"});
}

TEST_F(PointerTest, APortraitWindowTakesPointersInItsBandOnly) {
  blocker(*canvas, "Backdrop");
  Button& play = button(*canvas, "Play", {0, 0});
  frames(1);
  ui->setWindowSize({600, 900});  // the 4:3 band runs from y 225 to 675
  EXPECT_EQ(ui->hitTest({300, 450}), &play.object());
  EXPECT_EQ(ui->hitTest({300, 230}), engine().findObject("Canvas/Backdrop"));
  EXPECT_EQ(ui->hitTest({300, 100}), nullptr);  // on the bar above
  EXPECT_EQ(ui->hitTest({300, 800}), nullptr);
  const Vec2 corner = ui->windowToCanvas(*canvas->getComponent<Canvas>(), {0, 225});
  EXPECT_NEAR(corner.x, 0.0f, 1e-3f);
  EXPECT_NEAR(corner.y, 0.0f, 1e-3f);
  EXPECT_NEAR(ui->canvasToWindow(*canvas->getComponent<Canvas>(), {1920, 1440}).y, 675.0f, 1e-2f);
  EXPECT_TRUE(ui->tap(play.object()));
  EXPECT_EQ(clicks->log, std::vector<std::string>{"Play"});
}

TEST_F(PointerTest, ADestroyedButtonIsForgottenWhileHeld) {
  Button& gas = button(*canvas, "Gas", {0, 0});
  frames(1);
  mouse(at({0, 0}), true);
  EXPECT_TRUE(gas.pressed());
  engine().destroy(gas.object());
  frames(1);
  mouse(at({0, 0}), false);  // must not touch the freed button
  EXPECT_TRUE(clicks->log.empty());
}

}  // namespace
}  // namespace sp
