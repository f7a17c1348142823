// The first levels teach: twenty new players (the autopilot's novice profile, one per seed)
// play levels 1 to 3 headless, and most of them get through each.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "level_trial.h"
#include "platform/core/log.h"

namespace sp::test {
namespace {

TEST(NoviceScenario, MostNewPlayersCompleteEachOfTheFirstThreeLevels) {
  Log::setEchoToStderr(false);
  struct Case {
    int level, atLeast;
  };
  for (const Case c : {Case{1, 18}, Case{2, 14}, Case{3, 14}}) {
    int completed = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      const LevelTrial t = playLevel(c.level, DriverProfile::novice(seed));
      if (t.end == LevelTrial::End::Completed)
        ++completed;
      else
        std::printf("level %d seed %u: %s after %.1f s\n", c.level, seed, std::string(LevelTrial::endName(t.end)).c_str(),
                    t.seconds);
    }
    EXPECT_GE(completed, c.atLeast) << "level " << c.level;
  }
}

}  // namespace
}  // namespace sp::test
