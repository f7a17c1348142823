#pragma once
// The Play Games identifiers of the game, in one place: a leaderboard per level and the level
// achievements. They are placeholders until a release build puts the console's identifiers
// here. catalogue() is what the console registers under them (titles, steps), for the
// simulated client.
#include <string>
#include <vector>

#include "platform/sdk/games_store.h"

namespace scenes::games {

inline constexpr int kLevels = 15;
// The leaderboard of level 1..15.
std::string levelLeaderboard(int level);
std::vector<std::string> levelLeaderboards();

inline constexpr const char* kFirstLevel = "achievement_first_level";
inline constexpr const char* kFiveLevels = "achievement_five_levels";
inline constexpr const char* kAllLevels = "achievement_all_levels";
inline constexpr const char* kRunsCompleted = "achievement_runs_completed";  // incremental
inline constexpr int kRunsCompletedSteps = 25;

sp::GamesCatalogue catalogue();

}  // namespace scenes::games
