#pragma once
// Buttons that also count an analytics event or reach the games service. Both live with the
// ad facade, which the splash scene creates; a run started at a later scene has neither, and
// the buttons then do only their own work.
#include <string>

#include "platform/core/operations.h"

namespace sp {
class Button;
}  // namespace sp

namespace scenes {

// Adds the UAnalytical operation to the button's click list.
void bindAnalytics(sp::Button& button, const std::string& op, sp::Args args = {});
// Adds the AdsLoader games-service forwarder ("ShowLeaderboardUI", "ShowAchievementsUI").
void bindGames(sp::Button& button, const std::string& op);

}  // namespace scenes
