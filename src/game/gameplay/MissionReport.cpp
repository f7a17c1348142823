/*
 * Reads the finished run's outcome from the preference store and sends it out through AdsLoader. A
 * crash reports only the mission result; a completed level goes on to the leaderboard and
 * achievements. Any other outcome, or no AdsLoader, sends nothing.
 */
#include "game/gameplay/MissionReport.h"

#include <algorithm>

#include "game/ads/AdsLoader.h"
#include "game/common/pref_keys.h"
#include "game/services/UAnalytical.h"
#include "platform/core/engine.h"

namespace {
constexpr int kLevels = 15;

// Capped because the count can pass the goal: 3 of 5 gives 60, 7 of 5 gives 100.
float percentOf(int done, int of) { return std::min(100.0f, 100.0f * static_cast<float>(done) / static_cast<float>(of)); }
}  // namespace

// The results scene unlocks the next level when the newest one was completed; whether that
// has happened yet or not, the completed count is the same.
int MissionReport::levelsCompleted(int unlockedLevel, int level) {
  // For a first completion of level 3, the stored unlock is 3 before the update and 4 after it:
  // max(2, 3) and max(3, 3) both give 3. Replaying level 2 with 6 unlocked still gives 5.
  return std::clamp(std::max(unlockedLevel - 1, level), 0, kLevels);
}

void MissionReport::start() {
  sp::PrefStore& prefs = sp::engine().prefs();
  const std::string outcome = prefs.getString(keys::GameOver);
  const bool complete = outcome == "LevelComplete";
  if (!complete && outcome != "Crash") return;
  AdsLoader* ads = AdsLoader::instance;
  if (!ads) return;
  const int coins = prefs.getInt(keys::Earning);
  if (ads->Analyticals) ads->Analyticals->MissionResultEventLog(coins, complete);
  if (!complete) return;

  const int level = prefs.getInt(keys::Level);
  // A level without a leaderboard entry skips the score but still reports achievements.
  if (level >= 1 && level <= static_cast<int>(LevelLeaderboards.size()))
    ads->PostScoreToLeaderboard(LevelLeaderboards[static_cast<size_t>(level - 1)], coins);
  const int done = levelsCompleted(prefs.getInt(keys::UnlockedLevel), level);
  if (!FirstLevelAchievement.empty()) ads->PostAchievementProgress(FirstLevelAchievement, percentOf(done, 1));
  if (!FiveLevelsAchievement.empty()) ads->PostAchievementProgress(FiveLevelsAchievement, percentOf(done, 5));
  if (!AllLevelsAchievement.empty()) ads->PostAchievementProgress(AllLevelsAchievement, percentOf(done, kLevels));
  if (!RunsCompletedAchievement.empty()) ads->PostAchievementIncrement(RunsCompletedAchievement, 1);
}
