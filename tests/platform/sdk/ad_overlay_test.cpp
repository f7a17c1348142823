/*
 * Puts simulated ads through an engine that has an ad service, an interface system and a focus
 * system, and checks the objects that appear in its persistent scene. An ad is loaded, given a
 * frame for the answer, shown, and then looked up by object name. Clicks, the back key or elapsed
 * time end the full-screen ad, and the reward counter tells a full watch from an early close.
 */
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/rect_transform.h"
#include "platform/core/scene.h"
#include "platform/sdk/ad_overlay.h"
#include "platform/sdk/admob.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "support/engine_fixture.h"

namespace sp::test {
namespace {

// As in a window: the service draws the shown ad and the banners as interface objects, under
// the keys' focus.
class AdOverlayTest : public EngineTest {
 protected:
  AdOverlayTest() {
    AdSimConfig config;
    // Five seconds sets the numbers used below: after 2.0 s the countdown reads 5 - 2 = 3, and 5.2
    // s is just past the end.
    config.showSeconds = 5.0f;
    engine().addSystem(std::make_unique<AdService>(config, true));
    engine().addSystem(std::make_unique<UiSystem>());
    engine().addSystem(std::make_unique<FocusSystem>());
    scene();
  }
  AdService& ads() { return AdService::of(engine()); }
  // Looked up afresh on each call, because the object goes when the ad closes and a kept pointer
  // would dangle.
  Object* screen() { return engine().persistentScene().find("AdScreen"); }
};

TEST_F(AdOverlayTest, AShownAdIsAFullScreenCardWithCountdownAndClose) {
  auto video = ads().admob().rewardBasedVideo();
  video->LoadAd({}, "unit");
  frames(1);
  int rewarded = 0;
  Subscription s = video->OnAdRewarded.subscribe([&](const admob::Reward&) { ++rewarded; });
  video->Show();
  frames(2);
  ASSERT_NE(screen(), nullptr);
  EXPECT_EQ(screen()->find("Card/Title")->getComponent<Text>()->text, "AdMob rewarded video");
  seconds(2.0);
  EXPECT_EQ(screen()->find("Card/Countdown")->getComponent<Text>()->text, "Ends in 3");
  screen()->find("Card/Close")->getComponent<Button>()->click();
  frames(2);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(rewarded, 0) << "closed early";

  video->LoadAd({}, "unit");
  frames(1);
  video->Show();
  seconds(5.2);
  EXPECT_EQ(screen(), nullptr) << "the countdown ran out: watched to the end";
  EXPECT_EQ(rewarded, 1);

  // The back key closes it as its close does, and the screen under it sees no press.
  video->LoadAd({}, "unit");
  frames(1);
  video->Show();
  seconds(1.0);
  engine().input().pressKey("Escape");
  frames(1);
  EXPECT_FALSE(engine().input().backPressed());
  engine().input().releaseKey("Escape");
  frames(2);
  EXPECT_EQ(screen(), nullptr);
  EXPECT_EQ(rewarded, 1) << "closed early";
}

TEST_F(AdOverlayTest, AVisibleBannerIsAStripAtItsPosition) {
  auto banner = ads().admob().makeBanner("unit", admob::kBanner, admob::AdPosition::Top);
  banner->LoadAd({});
  frames(2);
  Object* strip = engine().persistentScene().find("AdBanner_admob/Strip");
  ASSERT_NE(strip, nullptr);
  const Vec2 anchor = strip->getComponent<RectTransform>()->anchorMin;
  // The anchor is a fraction of the parent: 0.5 is the middle across, and 1 the top edge, as y
  // runs up here.
  EXPECT_EQ(anchor.x, 0.5f);
  EXPECT_EQ(anchor.y, 1.0f);
  banner->Hide();
  frames(2);
  // Hiding removes the banner's root object, not just the strip inside it.
  EXPECT_EQ(engine().persistentScene().find("AdBanner_admob"), nullptr);
}

}  // namespace
}  // namespace sp::test
