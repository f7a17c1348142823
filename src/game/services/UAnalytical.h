#pragma once
// The analytics logger: reports the standard game-start event when it is created, counts play
// time (scaled, so a paused game barely adds to it), and sends custom events whose names carry
// their values. The operations other than LogEvent and GameQuitLogEvent are for the screens'
// controls to bind.
#include <string>

#include "platform/core/component.h"

class UAnalytical : public sp::Component {
  SP_COMPONENT(UAnalytical)
 public:
  float TotalGamePlayTime = 0.0f;

  void LogEvent(std::string Message);
  void GameQuitLogEvent();
  void OpenGarageEventLog();
  void MissionOrLevelStartedEventLog(int MissionNumber);
  void MissionResultEventLog(int LevelScore, bool IsMissionSuccessful);
  void ItemPurchaseEventLog(std::string ItemName, int ItemPrice);
  void PauseEventLog();
  void BackToMenuFromPauseEventLog();
  void BackToMenuFromMissionResultEventLog();
  void NextFromMissionResultEventLog();
  // "h:m:s" of whole hours, minutes and seconds; AdsLoader's play time uses it too.
  static std::string ConvertToTime(float Seconds);

 protected:
  void awake() override;
  void lateUpdate() override;
  void onApplicationQuit() override;

 private:
  std::string playTime() const { return ConvertToTime(TotalGamePlayTime); }
};
