// The rate-us dialog: stars, the Submit/Thanks switch, the store page and the one-way "RateUs".
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/common/pref_keys.h"
#include "game/services/RateUs.h"
#include "platform/ui/widgets.h"
#include "scenes/rate_dialog.h"
#include "support/game_fixture.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

const std::string kDialog = "Canvas/RateDialog";
std::string tapStar(int n) { return R"({"tap": ")" + kDialog + "/Body/Stars/Star" + std::to_string(n) + R"("})"; }

TEST(RateUsScenario, StarsSwitchSubmitAndThanksAndSubmitRatesOnce) {
  TempDir data;
  const std::string submit = kDialog + "/Body/Submit", thanks = kDialog + "/Body/Thanks";
  const GameRun run = runGame(
      script({R"({"set": {"Privacy": 1}})", R"({"wait": 2})", R"({"tap": "Canvas/Menu/RateUsSlot/RateUs/Button"})",
              active(kDialog), active(submit), active(thanks, false), tapStar(2), active(submit, false), active(thanks),
              tapStar(4), active(submit), active(thanks, false), R"({"tap": ")" + submit + R"("})", active(kDialog, false),
              R"({"expect": {"pref": "RateUs", "is": 1}})",
              R"({"expect": {"url": "https://play.google.com/store/apps/details?id=com.skypark.stuntparking"}})",
              R"({"call": "MainMenuScript.RateUsFunc"})", active(kDialog, false)}),
      data.path(), {"--scene", "Main Menu", "--offline"});
  EXPECT_EQ(run.status, 0) << run.err;
}

class RateDialogTest : public GameTest {
 protected:
  RateUs& dialog() {
    engine().registerScene("Test", [](Scene&) {});
    Scene& s = engine().loadSceneNow("Test");
    RateUs& r = scenes::addRateDialog(s, nullptr).rateUs;
    frames(1);
    return r;
  }
  static int filled(const RateUs& r) {
    int n = 0;
    for (Button* b : r.Stars) n += b->getComponent<Image>()->sprite == r.FilledStar ? 1 : 0;
    return n;
  }
};

TEST_F(RateDialogTest, OpensAtFullRatingUntilSubmittedAndThanksLeavesItOffered) {
  RateUs& r = dialog();
  ASSERT_EQ(r.Stars.size(), 5u);
  r.OpenRateUs();
  EXPECT_EQ(filled(r), 5);
  r.Rate(2);
  EXPECT_EQ(filled(r), 2);
  EXPECT_TRUE(r.Stars[1]->getComponent<Image>()->sprite == r.FilledStar);
  EXPECT_TRUE(r.Stars[2]->getComponent<Image>()->sprite == r.star);
  EXPECT_TRUE(r.ThanksButton->activeSelf());
  r.Thanks();
  EXPECT_FALSE(r.MainPanel->activeSelf());
  EXPECT_EQ(engine().prefs().getInt(keys::RateUs), 0);
  r.OpenRateUs();  // offered again, at five stars
  EXPECT_TRUE(r.MainPanel->activeSelf());
  EXPECT_EQ(filled(r), 5);
  EXPECT_TRUE(r.SubmitButton->activeSelf());
}

TEST_F(RateDialogTest, RatingsOutsideTheStarsStayOnTheRow) {
  RateUs& r = dialog();
  r.OpenRateUs();
  r.Rate(0);
  EXPECT_EQ(filled(r), 0);
  EXPECT_TRUE(r.ThanksButton->activeSelf());
  r.Rate(99);
  EXPECT_EQ(filled(r), 5);
  EXPECT_TRUE(r.SubmitButton->activeSelf());
}

TEST(RateUsStorePage, IdentifierIsPercentEncodedIntoTheQuery) {
  EXPECT_EQ(RateUs::storePageUrl("com.skypark.stuntparking"),
            "https://play.google.com/store/apps/details?id=com.skypark.stuntparking");
  EXPECT_EQ(RateUs::storePageUrl("a b&c=d"), "https://play.google.com/store/apps/details?id=a%20b%26c%3Dd");
}

}  // namespace
}  // namespace sp::test
