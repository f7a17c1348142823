/*
 * Turns moments of play into custom analytics events whose text carries the values. lateUpdate()
 * adds each frame's deltaTime to TotalGamePlayTime, and the events that mention time read that
 * total through playTime() when they are sent. Every custom event goes through LogEvent(),
 * including the one sent when the application quits.
 */
#include "game/services/UAnalytical.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/sdk/analytics.h"

void UAnalytical::awake() { sp::AnalyticsService::of(sp::engine()).gameStart(); }

void UAnalytical::lateUpdate() { TotalGamePlayTime += sp::engine().time().deltaTime; }

void UAnalytical::onApplicationQuit() { GameQuitLogEvent(); }

std::string UAnalytical::ConvertToTime(float Seconds) {
  // Clamped so that any float (an operation may be called with anything) gives a number.
  const double s = std::isfinite(Seconds) ? std::fmax(-9.0e15, std::fmin(9.0e15, Seconds)) : 0.0;
  // The clamp above keeps this cast in range, since converting a double too large for long long is
  // undefined. Its limit also lies below 2^53, where a double still holds whole seconds exactly.
  const long long hours = static_cast<long long>(s / 3600.0);
  const double rest = s - static_cast<double>(hours) * 3600.0;
  const long long minutes = static_cast<long long>(rest / 60.0);
  const long long seconds = static_cast<long long>(rest - static_cast<double>(minutes) * 60.0);
  return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
}

void UAnalytical::LogEvent(std::string Message) { sp::AnalyticsService::of(sp::engine()).customEvent(Message); }

void UAnalytical::GameQuitLogEvent() { LogEvent("GameQuit_GameplayTime: " + playTime()); }
void UAnalytical::OpenGarageEventLog() { LogEvent("GarageOpened_GamePlayTime:" + playTime()); }
// Mission 3 after 65 seconds of play sends "MissionStarted_MissionNumber:3_GameTime0:1:5".
void UAnalytical::MissionOrLevelStartedEventLog(int MissionNumber) {
  LogEvent("MissionStarted_MissionNumber:" + std::to_string(MissionNumber) + "_GameTime" + playTime());
}
void UAnalytical::MissionResultEventLog(int LevelScore, bool IsMissionSuccessful) {
  LogEvent("MissionComplete_Score:" + std::to_string(LevelScore) + "Mission Status:" +
           (IsMissionSuccessful ? " Successfull" : " Failed"));
}
void UAnalytical::ItemPurchaseEventLog(std::string ItemName, int ItemPrice) {
  LogEvent("ItemPurchased_Name:" + ItemName + "_ItemPrice:" + std::to_string(ItemPrice));
}
void UAnalytical::PauseEventLog() { LogEvent("GamePaused_AtGameTime:" + playTime()); }
void UAnalytical::BackToMenuFromPauseEventLog() { LogEvent("BackToMenuFromPause_GameTime:" + playTime()); }
void UAnalytical::BackToMenuFromMissionResultEventLog() { LogEvent("BackToMenuFromMission_GameTime:" + playTime()); }
void UAnalytical::NextFromMissionResultEventLog() { LogEvent("NextMissionFromGameOver_GameTime" + playTime()); }

SP_OPERATIONS(UAnalytical, LogEvent, GameQuitLogEvent, OpenGarageEventLog, MissionOrLevelStartedEventLog,
              MissionResultEventLog, ItemPurchaseEventLog, PauseEventLog, BackToMenuFromPauseEventLog,
              BackToMenuFromMissionResultEventLog, NextFromMissionResultEventLog);
