/*
 * Writes each leaderboard and achievement request to the log with its arguments; nothing is stored
 * or returned, so a caller learns nothing about the outcome.
 */
#include "services/LeaderBoard.h"

#include "platform/core/log.h"
#include "platform/core/operations.h"

using sp::Log;

void LeaderBoard::OnShowLeaderBoardUI() { Log::info("LeaderBoard: OnShowLeaderBoardUI"); }
void LeaderBoard::OnShowAchievementsUI() { Log::info("LeaderBoard: OnShowAchievementsUI"); }
void LeaderBoard::OnAddScoreToLeaderBorad(std::string LID, int score) {
  Log::info("LeaderBoard: OnAddScoreToLeaderBorad " + LID + " " + std::to_string(score));
}
void LeaderBoard::AchivementProgress(std::string achiveMentID, float progress) {
  // std::to_string gives a float six decimals, so 0.5 is logged as 0.500000.
  Log::info("LeaderBoard: AchivementProgress " + achiveMentID + " " + std::to_string(progress));
}
void LeaderBoard::AchivementIncrement(std::string achiveMentID, int incrementVal) {
  Log::info("LeaderBoard: AchivementIncrement " + achiveMentID + " " + std::to_string(incrementVal));
}

// A method added to the class needs its name here too, to join the registered operations.
SP_OPERATIONS(LeaderBoard, OnShowLeaderBoardUI, OnShowAchievementsUI, OnAddScoreToLeaderBorad,
              AchivementProgress, AchivementIncrement);
