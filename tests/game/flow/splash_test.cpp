#include <gtest/gtest.h>

#include "support/run_game.h"

namespace sp::test {
namespace {

TEST(SplashScenario, FreshInstallReachesMainMenuAfterThreePointFiveSeconds) {
  TempDir data;
  // The card shows from the first frame to the last.
  const GameRun run = runGame(R"({"expect": {"scene": "Splash"}}
{"expect": {"text": "Splash Card/Name", "is": "SKYPARK"}}
{"frames": 1}
{"expect": {"active": "Splash Card/Emblem"}}
{"wait": 3.37}
{"expect": {"active": "Splash Card/Backdrop"}}
{"expect": {"scene": "Splash"}}
{"wait": 0.2}
{"print": "scene"})",
                              data.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines().back(), R"({"scene":"Main Menu"})");
}

TEST(SplashScenario, MalformedLineStopsWithItsLineNumber) {
  TempDir data;
  const GameRun run = runGame("{\"frames\": 1}\n{\"wait\": oops}\n{\"print\": \"scene\"}", data.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace sp::test
