/*
 * Derives each leaderboard id from its level number and joins ids, titles and step counts into the
 * one catalogue.
 */
#include "scenes/games_ids.h"

namespace scenes::games {

std::string levelLeaderboard(int level) {
  // Pads to two digits: level 3 gives leaderboard_level_03 and level 12 gives
  // leaderboard_level_12.
  return std::string("leaderboard_level_") + (level < 10 ? "0" : "") + std::to_string(level);
}

std::vector<std::string> levelLeaderboards() {
  std::vector<std::string> ids;
  for (int level = 1; level <= kLevels; ++level) ids.push_back(levelLeaderboard(level));
  return ids;
}

sp::GamesCatalogue catalogue() {
  sp::GamesCatalogue c;
  for (int level = 1; level <= kLevels; ++level) c.leaderboards.push_back({levelLeaderboard(level), "Level " + std::to_string(level)});
  // The last field is the step count, 0 for achievements that are not incremental.
  c.achievements = {{kFirstLevel, "First park: complete a level", 0},
                    {kFiveLevels, "Getting there: complete five levels", 0},
                    {kAllLevels, "Sky master: complete all fifteen levels", 0},
                    {kRunsCompleted, "Regular: complete " + std::to_string(kRunsCompletedSteps) + " runs", kRunsCompletedSteps}};
  return c;
}

}  // namespace scenes::games
