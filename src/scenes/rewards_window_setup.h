#pragma once
// The daily- and timed-prize claim window and its opener button, for the main menu: the
// rewards package (daily prizes paid into "TotalEarning", the last amount kept in
// "dailyReward"), the two claim hooks, a gift button at `opener` and the window (hidden).
#include "scenes/kit/ui_kit.h"

namespace sp {
class RewardsWindow;
}  // namespace sp

namespace scenes {

struct RewardsClaim {
  sp::Button& opener;
  sp::Object& window;  // "Rewards": Body / Daily, DailyClaim, Timed, TimedClaim, Close
  sp::RewardsWindow& component;
};

RewardsClaim addRewardsWindow(sp::Scene& scene, sp::Object& canvas, const kit::Place& opener);

}  // namespace scenes
