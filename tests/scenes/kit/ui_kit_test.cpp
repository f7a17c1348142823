/*
 * Checks that widgets built by the kit can be tapped, keep the object names and child order that
 * lookups depend on, and start in the right state. These tests build widgets on an empty canvas,
 * run a frame to lay them out and then tap through the UI system, whose answer tells whether the
 * widget or something above it took the pointer. The picture tests need no engine: they paint
 * textures directly and read the alpha bytes, which also shows when painting happens and that
 * sprites are shared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui_system.h"
#include "scenes/kit/ui_art.h"
#include "scenes/kit/ui_kit.h"
#include "support/engine_fixture.h"

namespace kit {
namespace {

using sp::Button;
using sp::Object;

class UiKitTest : public sp::test::EngineTest {
 protected:
  // The order matters: the UI system is added before it is looked up, and a scene must be active
  // before a canvas can be put in it.
  UiKitTest() {
    engine().addSystem(std::make_unique<sp::UiSystem>());
    ui = sp::UiSystem::of(engine());
    scene();
    root = &canvas(*engine().activeScene());
  }
  // Every button below `under` that is active must take a tap at its centre: no label, icon,
  // glow or badge of the kit may steal it.
  void expectAllTappable(Object& under) {
    for (Button* b : under.getComponentsInChildren<Button>()) {
      int clicks = 0;
      // Some widgets start disabled, as level tiles do, and would refuse the tap for that reason
      // instead of for something lying over them.
      b->interactable = true;
      b->onPointerUp.push_back([&] { ++clicks; });
      EXPECT_TRUE(ui->tap(b->object())) << b->object().path();
      EXPECT_EQ(clicks, 1) << b->object().path();
      // The handler refers to the local `clicks`, so it must be gone before this pass of the loop
      // ends. Clearing also drops any other onPointerUp handlers the button had.
      b->onPointerUp.clear();
    }
  }
  // Neither pointer owns anything: the engine keeps the system, and the scene keeps the canvas.
  sp::UiSystem* ui = nullptr;
  Object* root = nullptr;
};

// The widgets are spaced so that they can't take each other's taps: the first two are 120 high and
// 160 apart, which leaves a gap of 40. The glows are switched on because a hidden one could not
// get in the way.
TEST_F(UiKitTest, EveryKindOfButtonTakesATapAtItsCentre) {
  backdrop(*root);
  button(*root, "Plain", "PLAIN", {anchor::kTopLeft, {40, -40}, {400, 120}});
  iconTextButton(*root, "WithIcon", Icon::Video, "FREE COINS", {anchor::kTopLeft, {40, -200}, {440, 120}}, Tone::Confirm);
  primaryButton(*root, "Play", "PLAY", {anchor::kTopLeft, {40, -360}, {440, 130}});
  secondaryButton(*root, "Privacy", "PRIVACY", {anchor::kTopLeft, {40, -520}, {360, 100}});
  iconButton(*root, "Settings", Icon::Gear, {anchor::kTopLeft, {40, -660}, {120, 120}});
  levelButton(*root, "Level1", 1, {anchor::kTopLeft, {40, -820}, {190, 190}});
  coinBadge(*root, "Coins", {anchor::kTopRight, {-40, -40}, {340, 96}});
  toggleRow(*root, "Sound", "Sound", {anchor::kTopRight, {-40, -200}, {1200, 110}}).onGlow.setActive(true);
  selectorRow(*root, "Graphics", "Graphics", {anchor::kTopRight, {-40, -340}, {1200, 110}}, "Low");
  choiceTile(*root, "Wheel", Icon::SteeringWheel, "WHEEL", {anchor::kTopRight, {-40, -480}, {220, 200}}).glow.setActive(true);
  frames(1);
  expectAllTappable(*root);
  // The tap check only visits buttons that exist, so the count is what catches one that has gone
  // missing.
  EXPECT_EQ(root->getComponentsInChildren<Button>().size(), 11u);
}

TEST_F(UiKitTest, OpenPanelsAndDialogsBlockTheScreenBehindAndOfferTheirButtons) {
  // Made before the panels, so it lies under them, and centred, so an open panel covers the point
  // that is tapped.
  Button& play = primaryButton(*root, "Play", "PLAY", {anchor::kCenter, {0, 0}, {440, 130}});
  Panel settings = panel(*root, "SettingsPanel", "SETTINGS", {1300, 860}, true, true);
  Dialog exit = dialog(*root, "ExitPanel", "EXIT", "Leave the game?");
  dialogButton(exit, "Yes", "YES", Tone::Confirm, 0, 2);
  dialogButton(exit, "No", "NO", Tone::Cancel, 1, 2);
  frames(1);

  // The game punch-scales the first child of a panel: it must be the card.
  EXPECT_EQ(settings.root.child(0), &settings.body);
  EXPECT_EQ(settings.body.name(), "Body");
  EXPECT_EQ(exit.panel.root.child(0)->name(), "Body");
  EXPECT_FALSE(exit.panel.root.activeSelf());  // panels are authored closed unless asked
  ASSERT_NE(closeButtonOf(settings), nullptr);
  // Compares addresses: the path must lead to the very button that closeButtonOf() returns.
  EXPECT_EQ(engine().findObject("Canvas/SettingsPanel/Body/Close"), &closeButtonOf(settings)->object());

  EXPECT_FALSE(ui->tap(play.object()));
  expectAllTappable(settings.root);
  // Settings closes before the exit dialog opens, so the next refused tap is due to the dialog
  // alone. No frame runs in between, so a tap has to see the change of active state at once.
  settings.root.setActive(false);
  exit.panel.root.setActive(true);
  EXPECT_FALSE(ui->tap(play.object()));
  ASSERT_NE(engine().findObject("Canvas/ExitPanel/Body/Buttons/Yes"), nullptr);
  expectAllTappable(exit.panel.root);
  exit.panel.root.setActive(false);
  // With both closed the same tap lands, which shows that the panels caused the earlier refusals
  // and not the button itself.
  EXPECT_TRUE(ui->tap(play.object()));
}

TEST_F(UiKitTest, LevelTilesAndTheLoadingScreenKeepTheirAuthoredShape) {
  // A new tile is locked: not interactable, with its number as child 0 and the visible lock as
  // child 1. Changing the order of the children breaks these lookups.
  Button& level = levelButton(*root, "Level3", 3, {anchor::kCenter, {0, 0}, {190, 190}});
  EXPECT_FALSE(level.interactable);
  EXPECT_EQ(level.object().child(0)->getComponent<sp::Text>()->text, "3");
  EXPECT_EQ(level.object().child(1)->name(), "Lock");
  EXPECT_TRUE(level.object().child(1)->activeSelf());

  // Built hidden, with its continue button hidden too. The 4 asks for four indicator frames, named
  // Frame0 to Frame3 in order.
  LoadingScreen l = loadingScreen(*root, "Loading", 4);
  EXPECT_FALSE(l.root.activeSelf());
  EXPECT_FALSE(l.continueButton.object().activeSelf());
  EXPECT_EQ(l.percent.text, "0 %");
  ASSERT_EQ(l.frames.size(), 4u);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(l.frames[static_cast<size_t>(i)]->object().path(), "Canvas/Loading/Indicator/Frame" + std::to_string(i));
  EXPECT_EQ(&l.bar.object(), root->find("Loading/Bar"));

  // Open, the overlay covers the screen; once ready, its continue button takes the tap.
  l.root.setActive(true);
  // Puts the screen in its ready state by hand: the indicator goes and the continue button
  // appears.
  l.indicator.setActive(false);
  l.continueButton.object().setActive(true);
  frames(1);
  EXPECT_FALSE(ui->tap(level.object()));
  EXPECT_TRUE(ui->tap(l.continueButton.object()));
}

// A scene built headless draws none of its pictures, so none is painted until it is wanted.
TEST(UiKitArt, APictureIsPaintedWhenFirstWantedAndOnlyThen) {
  // The shape function gets points measured from the middle of the picture, so a circle at {0, 0}
  // covers pixel (16, 16) and leaves the corner clear.
  const auto dot = kit::art::mask([](sp::Vec2 p) { return kit::art::circle(p, {0, 0}, 0.5f); }, 32, "dot");
  EXPECT_EQ(dot->width, 32);
  EXPECT_TRUE(dot->rgba.empty());
  dot->paint();
  ASSERT_EQ(dot->rgba.size(), 32u * 32u * 4u);
  // Four bytes a pixel, row by row, alpha last: (16 * 32 + 16) * 4 + 3 = 2115 is the alpha of the
  // middle pixel, and byte 3 that of the first corner.
  EXPECT_GT(dot->rgba[(16 * 32 + 16) * 4 + 3], 200);  // the middle is covered
  EXPECT_EQ(dot->rgba[3], 0);                         // the corner is not
  // Painting left 0 here, so a second painting would put the 0 back and the 7 would be lost.
  dot->rgba[3] = 7;
  dot->paint();  // once only: nothing is painted over
  EXPECT_EQ(dot->rgba[3], 7);
}

TEST(UiKitArt, EveryPictogramIsDrawnOnceAndFillsPartOfItsSquare) {
  // Takes Graphics as the last icon and the values as running from 0 without gaps; an icon added
  // after it is not visited until this bound moves.
  for (int i = 0; i <= static_cast<int>(Icon::Graphics); ++i) {
    const auto icon = static_cast<Icon>(i);
    const auto sprite = iconSprite(icon);
    EXPECT_EQ(iconSprite(icon), sprite);  // made once, shared
    sprite->texture->paint();
    const sp::Texture& t = *sprite->texture;
    ASSERT_EQ(t.rgba.size(), static_cast<size_t>(t.width) * t.height * 4);
    double covered = 0;
    // Steps over the alpha bytes only. Dividing by 255 makes an opaque pixel count 1 and a soft
    // edge a fraction, so the average is the share of the square that is covered: 256 opaque
    // pixels of 1024 give 0.25.
    for (size_t p = 3; p < t.rgba.size(); p += 4) covered += t.rgba[p] / 255.0;
    covered /= static_cast<double>(t.width) * t.height;
    EXPECT_GT(covered, 0.04) << "icon " << i;  // not blank
    EXPECT_LT(covered, 0.75) << "icon " << i;  // not a solid square
    EXPECT_EQ(t.rgba[3], 0) << "icon " << i;   // corners stay clear
  }
  for (const auto& s : {coinSprite(), starSprite(true), starSprite(false), newLevelSprite()}) {
    s->texture->paint();
    const sp::Texture& t = *s->texture;
    const size_t centre = (static_cast<size_t>(t.height / 2) * t.width + t.width / 2) * 4;
    EXPECT_GT(t.rgba[centre + 3], 200) << t.name;  // opaque in the middle
  }
}

}  // namespace
}  // namespace kit
