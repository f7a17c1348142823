/*
 * Gives the ad components one route to the payout, the ad identifiers and the prize tally, so that
 * none of them handles a missing scene component itself.
 */
#include "game/ads/ads_support.h"

#include "game/ads/AdIds.h"
#include "game/ads/OnRewardedComplete.h"
#include "game/common/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/applovin.h"
#include "platform/sdk/prizes.h"
#include "platform/sdk/remote_settings.h"

namespace ads {

bool onPhone() { return sp::engine().app().isMobile(); }

int adsAmount() { return sp::RemoteSettings::of(sp::engine()).GetInt("AdsAmount"); }

const AdIds& ids() {
  // Static, so the returned reference stays valid after the call even without a registered AdIds.
  static const AdIds kNone;
  return AdIds::_instance ? *AdIds::_instance : kNone;
}

// Carries no amount: GiveReward works it out from the preference flags, whichever network reported
// the video.
void giveReward() {
  if (OnRewardedComplete::instance)
    OnRewardedComplete::instance->GiveReward();
  else
    sp::Log::warning("OnRewardedComplete is missing: the completed video is not paid");
}

void tallyPrize(const sp::Prize& prize) {
  sp::Log::info("Prize claimed: " + prize.unit + " " + std::to_string(prize.reward));
  sp::addToKey(sp::engine().prefs(), keys::MY_REWARD_KEY, prize.reward);
  sp::engine().flushPrefs();
}

std::string numberText(double value) { return sp::AppLovinSdk::formatAmount(value); }

}  // namespace ads
