/*
 * Polls the daily and timed rewards on each update and writes their state into labels and buttons;
 * the claim operations pass straight on to the rewards instances. A claim returns nothing to the
 * window, which shows the new state once a later update asks canClaim() again. Widgets and
 * instances may be null, and the part that needs them is then skipped.
 */
#include "platform/sdk/rewards_window.h"

#include <cstdio>
#include <string>

#include "platform/core/object.h"
#include "platform/core/operations.h"
#include "platform/sdk/daily_rewards.h"
#include "platform/sdk/timed_rewards.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"

namespace sp {
namespace {
std::string prizeText(const Prize& p) { return std::to_string(p.reward) + " " + p.unit; }
}  // namespace

std::string RewardsWindow::clockText(long long seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // 3725 seconds gives 01:02:05. Hours don't wrap at 24, so 360000 gives 100:00:00.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

void RewardsWindow::Open() {
  if (!panel) return;
  panel->setActive(true);
  // A null card only drops the punch; the panel is already active by then.
  if (Object* card = panel->child(0)) tween::punchScale(card->transform(), {1.5f, 1.5f, 0.0f}, 1.0f);
}

void RewardsWindow::Close() {
  if (panel) panel->setActive(false);
}

void RewardsWindow::ClaimDaily() {
  if (DailyRewards::instance) DailyRewards::instance->ClaimPrize();
}

void RewardsWindow::ClaimTimed() {
  if (TimedRewards::instance) TimedRewards::instance->ClaimPrize();
}

void RewardsWindow::update() {
  if (const DailyRewards* d = DailyRewards::instance) {
    // Asked once, so the label and the button agree within an update.
    const bool open = d->canClaim();
    if (dailyStatus)
      dailyStatus->text = open ? "Day " + std::to_string(d->availableDay()) + ": " + prizeText(d->GetReward(d->availableDay()))
                               : "Next daily prize in " + clockText(d->secondsToNextClaim());
    if (dailyClaim) dailyClaim->interactable = open;
  }
  if (const TimedRewards* t = TimedRewards::instance) {
    const bool open = t->canClaim();
    if (timedStatus) timedStatus->text = open ? "A surprise prize is ready" : "Next surprise in " + clockText(t->secondsToNextClaim());
    if (timedClaim) timedClaim->interactable = open;
  }
}

SP_OPERATIONS(RewardsWindow, Open, Close, ClaimDaily, ClaimTimed);

}  // namespace sp
