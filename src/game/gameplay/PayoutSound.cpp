#include "game/gameplay/PayoutSound.h"

#include "game/common/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

using namespace sp;

// Read before any component starts, so a payout made as the screen starts is heard.
void PayoutSound::awake() { last_ = engine().prefs().getInt(keys::TotalEarning); }

void PayoutSound::update() {
  PrefStore& prefs = engine().prefs();
  const int now = prefs.getInt(keys::TotalEarning);
  if (now > last_ && coin && prefs.getInt(keys::Sound) == 0) coin->play();
  last_ = now;
}
