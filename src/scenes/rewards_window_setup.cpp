/*
 * Creates the daily and timed reward objects, then a window to claim from them and a gift button
 * that opens it. The window component receives its panel, labels and claim buttons as pointers,
 * and the clicks come back to it as named operations.
 */
#include "scenes/rewards_window_setup.h"

#include "game/ads/IntegrationDailyRewards.h"
#include "game/ads/IntegrationTimedRewards.h"
#include "game/common/pref_keys.h"
#include "platform/sdk/daily_rewards.h"
#include "platform/sdk/rewards_window.h"
#include "platform/sdk/timed_rewards.h"

using namespace sp;
using kit::Place;
namespace anchor = kit::anchor;

namespace scenes {
namespace {
// Two hours, 7200 seconds.
constexpr int64_t kTimedPeriodSeconds = 2 * 3600;

// Creates new reward objects on every call, so the window should be added once per scene. Both
// kinds pay into the same coin key, but only the daily one also has a key for its last prize.
void addPackage(Scene& scene) {
  Object& daily = scene.createObject("DailyRewards");
  auto& d = daily.addComponent<DailyRewards>();
  // Seven prizes in ascending order, from 50 to 500 coins.
  d.rewards = {{"coins", 50}, {"coins", 100}, {"coins", 150}, {"coins", 200},
               {"coins", 250}, {"coins", 300}, {"coins", 500}};
  d.coinsKey = keys::TotalEarning;
  d.lastPrizeKey = keys::dailyReward;
  daily.addComponent<IntegrationDailyRewards>();

  Object& timed = scene.createObject("TimedRewards");
  auto& t = timed.addComponent<TimedRewards>();
  t.rewards = {{"coins", 25}, {"coins", 50}, {"coins", 75}, {"coins", 100}};
  t.period = kTimedPeriodSeconds;
  t.coinsKey = keys::TotalEarning;
  timed.addComponent<IntegrationTimedRewards>();
}
}  // namespace

RewardsClaim addRewardsWindow(Scene& scene, Object& canvas, const Place& opener) {
  addPackage(scene);
  // The opener first, so the window (and its veil) draws above it.
  Button& open = kit::iconButton(canvas, "RewardsButton", kit::Icon::Gift, opener, kit::Tone::Gold);
  kit::Panel p = kit::panel(canvas, "Rewards", "PRIZES", {1100.0f, 700.0f}, false, true);
  // The component sits on the panel root it controls, so the opener calls Open on it while that
  // object is still hidden.
  auto& window = p.root.addComponent<RewardsWindow>();
  window.panel = &p.root;
  // Both status lines start empty; their text is left to the window component.
  window.dailyStatus = &kit::label(p.body, "Daily", "", {anchor::kCenter, {0.0f, 130.0f}, {1000.0f, 80.0f}});
  window.dailyClaim = &kit::button(p.body, "DailyClaim", "CLAIM DAILY", {anchor::kCenter, {0.0f, 40.0f}, {480.0f, 110.0f}},
                                   kit::Tone::Gold);
  window.dailyClaim->bind(window, "ClaimDaily");
  window.timedStatus = &kit::label(p.body, "Timed", "", {anchor::kCenter, {0.0f, -100.0f}, {1000.0f, 80.0f}});
  window.timedClaim = &kit::button(p.body, "TimedClaim", "CLAIM SURPRISE", {anchor::kCenter, {0.0f, -190.0f}, {480.0f, 110.0f}},
                                   kit::Tone::Confirm);
  window.timedClaim->bind(window, "ClaimTimed");
  if (Button* close = kit::closeButtonOf(p)) close->bind(window, "Close");

  open.bind(window, "Open");
  return {open, p.root, window};
}

}  // namespace scenes
