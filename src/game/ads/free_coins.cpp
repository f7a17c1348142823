/*
 * Prepares the preference flags for a plain free-coins video and requests it, or tells the player
 * there is no connection.
 */
#include "game/ads/free_coins.h"

#include "game/ads/AdsLoader.h"
#include "game/common/menu_support.h"
#include "game/common/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/ui/toast.h"

namespace menu {

void requestFreeCoins(sp::Object* offerPanel) {
  sp::Engine& e = sp::engine();
  if (e.app().online()) {
    // Must come before the request: an "Earn1000" left at 1 would pay 1000 coins instead of 100,
    // and a nonzero "GamePlayReward" would pay none.
    e.prefs().setInt(keys::DoubleDailyReward, 0);
    e.prefs().setInt(keys::Earn1000, 0);
    e.prefs().setInt(keys::GamePlayReward, 0);
    setActive(offerPanel, false);
    if (AdsLoader::instance) AdsLoader::instance->FreeCash();
  } else {
    sp::Toast::show("No Internet");
    setActive(offerPanel, false);
  }
}

}  // namespace menu
