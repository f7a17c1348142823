#pragma once
// The games-service front end. Until the Play Games stand-in lands, each request is written to
// the log only.
#include <string>

#include "platform/core/component.h"

class LeaderBoard : public sp::Component {
  SP_COMPONENT(LeaderBoard)
 public:
  void OnShowLeaderBoardUI();
  void OnShowAchievementsUI();
  void OnAddScoreToLeaderBorad(std::string LID, int score);
  void AchivementProgress(std::string achiveMentID, float progress);
  void AchivementIncrement(std::string achiveMentID, int incrementVal);
};
