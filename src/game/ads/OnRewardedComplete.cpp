#include "game/ads/OnRewardedComplete.h"

#include "game/common/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/sdk/prizes.h"

namespace {
// Saturates at the largest coin total rather than wrapping to a negative one.
void addCoins(sp::PrefStore& prefs, int amount) { sp::addToKey(prefs, keys::TotalEarning, amount); }
}  // namespace

void OnRewardedComplete::awake() {
  if (!claimFirstInstance()) {
    sp::engine().destroy(object());
    return;
  }
}

void OnRewardedComplete::onDestroy() {
  releaseInstance();
}

void OnRewardedComplete::GiveReward() {
  sp::PrefStore& prefs = sp::engine().prefs();
  // A forced video (restart from the pause menu) pays nothing.
  if (prefs.getInt(keys::GamePlayReward) != 0) return;
  // Only a waiting voluntary request pays; clearing it below makes a second completion a no-op.
  if (prefs.getInt(keys::FreeCash) != 1) return;
  if (prefs.getInt(keys::DoubleDailyReward) == 0 && prefs.getInt(keys::Earn1000) == 0) {
    addCoins(prefs, 100);
  } else if (prefs.getInt(keys::DoubleDailyReward) == 1) {
    addCoins(prefs, prefs.getInt(keys::dailyReward));
    prefs.setInt(keys::DoubleDailyReward, 0);
  }
  if (prefs.getInt(keys::Earn1000) == 1) addCoins(prefs, 1000);
  prefs.setInt(keys::FreeCash, 0);
  sp::engine().flushPrefs();  // paid coins are kept whatever happens next
}

SP_OPERATIONS(OnRewardedComplete, GiveReward);
