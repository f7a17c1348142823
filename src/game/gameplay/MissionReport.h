#pragma once
// The results screen's reports, when it starts: the mission result to analytics, and after a
// completed level the run's coins to the level's leaderboard and the level achievements to
// the games service (which drops them while the player is signed out). The identifiers are
// settings of the scene.
#include <string>
#include <vector>

#include "platform/core/component.h"

class MissionReport : public sp::Component {
  SP_COMPONENT(MissionReport)
 public:
  std::vector<std::string> LevelLeaderboards;  // level 1 first
  std::string FirstLevelAchievement;
  std::string FiveLevelsAchievement;
  std::string AllLevelsAchievement;
  std::string RunsCompletedAchievement;  // incremental: one step per completed run

  // Levels completed so far, counting the run just completed.
  static int levelsCompleted(int unlockedLevel, int level);

 protected:
  void start() override;
};
