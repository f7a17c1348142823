/*
 * Plays two rewarded-video flows through complete game runs, each scripted as JSON lines and given
 * its own temporary data directory. Coins, preferences and panels are checked by expect steps
 * inside the script, and the run's status is asserted before anything else is read. The ad events
 * are checked afterwards, from the output of the script's print steps.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/run_game.h"

namespace sp::test {
namespace {

using nlohmann::json;

const std::vector<std::string> kPhoneWithAdMob{"--platform", "android", "--remote", "AdsAmount=1"};

// The SDK events of every {"print": "ads"} of a run, in order.
std::vector<std::string> adEvents(const GameRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.lines()) {
    // With exceptions off, a line that is not JSON parses to a discarded value, which is not an
    // object, so other output is skipped instead of ending the test.
    const json j = json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("ads")) continue;
    for (const json& e : j["ads"]["record"])
      if (e.contains("event")) out.push_back(e["event"].get<std::string>());
  }
  return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST(AdsScenario, MainMenuWatchVideoCompletesAndPaysOneHundredCoins) {
  TempDir data;
  // The payment follows the click with a delay: right after it the panel is closed but the total
  // is still 0, and 0.2 s later it is 100. The log reports 10 coins while the total rises by 100,
  // so the amount paid is not the reported one.
  const GameRun run = runGame(R"({"wait": 3.7}
{"expect": {"scene": "Main Menu"}}
{"click": "MainMenuScript.PrivacyPolicyHidePanel"}
{"expect": {"pref": "TotalEarning", "is": 0}}
{"tap": "Canvas/CoinsVideo"}
{"wait": 1.2}
{"expect": {"active": "Canvas/WatchVideo"}}
{"print": "ads"}
{"click": "MainMenuScript.RewardedVideo"}
{"expect": {"active": "Canvas/WatchVideo", "is": false}}
{"expect": {"pref": "TotalEarning", "is": 0}}
{"wait": 0.2}
{"print": "ads"}
{"expect": {"pref": "TotalEarning", "is": 100}}
{"expect": {"text": "Canvas/Coins/Amount", "is": "100"}}
{"expect": {"pref": "FreeCash", "is": 0}}
{"expect": {"log": "HandleRewardBasedVideoRewarded event received for 10 coins"}})",
                              data.path(), kPhoneWithAdMob);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(has(adEvents(run), "RewardBasedVideoAd.OnAdRewarded"));
}

TEST(AdsScenario, PauseMenuRestartForcedVideoCompletesAndPaysNothing) {
  TempDir data;
  // A voluntary request left open by an earlier skipped video ("FreeCash" = 1) would be paid
  // by any completed video; the restart's forced one must still pay nothing.
  const GameRun run = runGame(R"({"set": {"Privacy": 1, "FreeCash": 1, "TotalEarning": 500}}
{"wait": 3.7}
{"click": "MainMenuScript.Play"}
{"wait": 1}
{"click": "LoadingManager.SwitchScene"}
{"wait": 1}
{"expect": {"scene": "Level Selection"}}
{"call": "LevelSelection.PlayGame"}
{"wait": 1}
{"click": "LoadingManager.SwitchScene"}
{"wait": 2}
{"expect": {"scene": "Game Play"}}
{"click": "UIManager.pauseFunction"}
{"wait": 0.5}
{"print": "ads"}
{"tap": "HUD/PauseMenu/Body/Restart"}
{"wait": 0.5}
{"print": "ads"}
{"expect": {"pref": "GamePlayReward", "is": 1}}
{"expect": {"pref": "TotalEarning", "is": 500}}
{"expect": {"pref": "FreeCash", "is": 1}})",
                              data.path(), kPhoneWithAdMob);
  ASSERT_EQ(run.status, 0) << run.err;
  // The unchanged total proves something only if the video really ran to its end, so the reward
  // and the completed close must both be among the events.
  const auto events = adEvents(run);
  EXPECT_TRUE(has(events, "RewardBasedVideoAd.OnAdRewarded")) << "the forced video was watched to the end";
  EXPECT_TRUE(has(events, "RewardBasedVideoAd.OnAdClosed (completed)"));
}

}  // namespace
}  // namespace sp::test
