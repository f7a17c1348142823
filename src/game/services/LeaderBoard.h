#pragma once
// The games-service front end on Play Games: signs the player in when it starts, opens the
// leaderboards and achievements screens (or retries the sign-in when signed out), posts scores
// and achievement progress while signed in, and signs out. It keeps no state of its own: the
// client knows whether the player is signed in, and the identifiers come from the caller.
#include <memory>
#include <string>

#include "platform/core/component.h"

class LeaderBoard : public sp::Component {
  SP_COMPONENT(LeaderBoard)
 public:
  void LogIn();
  bool IsLogin();
  void OnShowLeaderBoardUI();
  void OnShowAchievementsUI();
  void OnAddScoreToLeaderBorad(std::string LID, int score);
  void AchivementProgress(std::string achiveMentID, float progress);
  void AchivementIncrement(std::string achiveMentID, int incrementVal);
  void OnLogOut();

 protected:
  void start() override;

 private:
  // The client's answers come during later frames; they are dropped if this component is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
