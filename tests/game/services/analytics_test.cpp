// The analytics logger on the splash scene's ad objects, and the analytics service it reports
// to: play-time text, every event name, the game-start and quit events, and the JSON-lines file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "game/ads/ads_fixture.h"
#include "game/common/pref_keys.h"
#include "game/garage/PurchaseReport.h"
#include "game/services/UAnalytical.h"
#include "platform/files/data_dir.h"
#include "platform/sdk/analytics.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

class AnalyticsTest : public AdsTest {
 protected:
  UAnalytical& analytics() { return *loader().Analyticals; }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : AnalyticsService::of(engine()).session())
      if (e.kind == "custom") out.push_back(e.name);
    return out;
  }
};

TEST_F(AnalyticsTest, ConvertToTimeGivesWholeHoursMinutesAndSecondsWithoutLeadingZeros) {
  startAds();
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {3725.7f, "1:2:5"},
      {59.9f, "0:0:59"},
      {360000.0f, "100:0:0"},  // past 100 hours, still a plain hour count
      {0.0f, "0:0:0"},
      {0.4f, "0:0:0"},
      {std::numeric_limits<float>::quiet_NaN(), "0:0:0"},
      {-3725.7f, "-1:-2:-5"},  // each part truncated toward zero, as the routine is written
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UAnalytical::ConvertToTime(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(loader().ConvertToTime(c.seconds), c.text) << "the same routine on both, " << c.seconds;
  }
}

TEST_F(AnalyticsTest, EveryEventNameAsWrittenWithEachComponentsOwnPlayTime) {
  startAds();
  const size_t before = names().size();
  analytics().TotalGamePlayTime = 61.0f;
  loader().TotalGamePlayTime = 3725.7f;
  analytics().GameQuitLogEvent();
  analytics().OpenGarageEventLog();
  analytics().MissionOrLevelStartedEventLog(12);
  analytics().MissionResultEventLog(250, true);
  analytics().MissionResultEventLog(0, false);
  analytics().ItemPurchaseEventLog("Monster Truck", 1500);
  analytics().ItemPurchaseEventLog("", 40);
  analytics().PauseEventLog();
  analytics().BackToMenuFromPauseEventLog();
  analytics().BackToMenuFromMissionResultEventLog();
  analytics().NextFromMissionResultEventLog();
  analytics().LogEvent("anything at all");
  loader().MissionOrLevelStartedEventLog(12);
  loader().GameQuitLogEvent();
  loader().OpenGarageEventLog();
  loader().PauseEventLog();
  loader().NextFromMissionResultEventLog();
  const std::vector<std::string> all = names();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
            (std::vector<std::string>{
                "GameQuit_GameplayTime: 0:1:1",
                "GarageOpened_GamePlayTime:0:1:1",
                "MissionStarted_MissionNumber:12_GameTime0:1:1",
                "MissionComplete_Score:250Mission Status: Successfull",
                "MissionComplete_Score:0Mission Status: Failed",
                "ItemPurchased_Name:Monster Truck_ItemPrice:1500",
                "ItemPurchased_Name:_ItemPrice:40",
                "GamePaused_AtGameTime:0:1:1",
                "BackToMenuFromPause_GameTime:0:1:1",
                "BackToMenuFromMission_GameTime:0:1:1",
                "NextMissionFromGameOver_GameTime0:1:1",
                "anything at all",
                // AdsLoader's own: its play time, and no mission number in the mission start.
                "MissionStarted_GameTime1:2:5",
                "GameQuit_GameplayTime: 1:2:5",
                "GarageOpened_GamePlayTime:1:2:5",
                "GamePaused_AtGameTime:1:2:5",
                "NextMissionFromGameOver_GameTime1:2:5",
            }));
}

TEST_F(AnalyticsTest, GameStartWhenCreatedPlayTimeScaledAndOneQuitEventWhenTheAppEnds) {
  startAds();
  const auto& session = AnalyticsService::of(engine()).session();
  ASSERT_FALSE(session.empty());
  EXPECT_EQ(session.front().kind, "gameStart");
  EXPECT_EQ(std::count_if(session.begin(), session.end(), [](const AnalyticsEvent& e) { return e.kind == "gameStart"; }), 1);

  const float start = analytics().TotalGamePlayTime;
  seconds(1.0);
  engine().time().timeScale = 0.001f;  // paused
  seconds(2.0);
  EXPECT_NEAR(analytics().TotalGamePlayTime - start, 1.002f, 0.001f);

  analytics().TotalGamePlayTime = 3725.7f;
  engine().quitApplication();
  engine().quitApplication();
  const std::vector<std::string> all = names();
  EXPECT_EQ(all.back(), "GameQuit_GameplayTime: 1:2:5");
  EXPECT_EQ(std::count(all.begin(), all.end(), "GameQuit_GameplayTime: 1:2:5"), 1);
}

TEST_F(AnalyticsTest, APurchaseIsCountedOnceAndARefusedOneNever) {
  startAds();
  engine().prefs().setInt(keys::vehicleOwned(1), 1);  // owned before the garage opened
  int shown = 2;
  PurchaseReport& report = engine().activeScene()->createObject("Garage").addComponent<PurchaseReport>();
  report.ItemNames = {"Hatch", "Van", "Truck"};
  report.ItemPrices = {0, 500, 1500};
  report.shownIndex = &shown;
  frames(1);
  const size_t before = names().size();
  report.CheckPurchase();  // the buy was refused: still not owned
  engine().prefs().setInt(keys::vehicleOwned(2), 1);
  report.CheckPurchase();
  report.CheckPurchase();
  shown = 1;
  report.CheckPurchase();
  shown = 7;
  report.CheckPurchase();
  const std::vector<std::string> all = names();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
            (std::vector<std::string>{"ItemPurchased_Name:Truck_ItemPrice:1500"}));
}

std::vector<nlohmann::json> fileLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AnalyticsService, AppendsEachEventAsAJsonLineAcrossSessions) {
  Engine engine;
  TempDir tmp;
  DataDir dir(tmp.path());
  {
    AnalyticsService first(&dir);
    first.gameStart();
    first.customEvent("GamePaused_AtGameTime:0:0:3");
  }
  AnalyticsService second(&dir);
  second.customEvent("ItemPurchased_Name:\xff_ItemPrice:1");  // not UTF-8: replaced, never a throw
  const auto lines = fileLines(tmp.path() / AnalyticsService::kFileName);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "gameStart");
  EXPECT_FALSE(lines[0].contains("name"));
  EXPECT_EQ(lines[1]["name"], "GamePaused_AtGameTime:0:0:3");
  EXPECT_EQ(lines[0]["session"], lines[1]["session"]);
  EXPECT_TRUE(lines[2]["time"].is_string());
  EXPECT_EQ(second.session().size(), 1u) << "memory holds this session only";
}

TEST(AnalyticsService, AFailingFileIsLoggedOnceAndTheSessionStaysInMemory) {
  Log::setEchoToStderr(false);
  Log::clear();
  Engine engine;
  TempDir tmp;
  DataDir dir(tmp.path());
  std::filesystem::create_directory(tmp.path() / AnalyticsService::kFileName);  // cannot be opened to append
  AnalyticsService service(&dir);
  service.gameStart();
  service.customEvent("a");
  service.customEvent("b");
  int errors = 0;
  for (const LogLine& l : Log::lines()) errors += l.level == LogLevel::Error && l.text.rfind("Analytics: ", 0) == 0;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(service.session().size(), 3u);
}

}  // namespace
}  // namespace sp::test
