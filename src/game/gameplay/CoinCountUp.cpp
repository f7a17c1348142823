/*
 * Waits until the panel has left its parked height, fixes the total at that moment, then advances
 * the eased count each frame until it is reached.
 */
#include "game/gameplay/CoinCountUp.h"

#include <algorithm>
#include <cmath>

#include "game/common/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/rect_transform.h"
#include "platform/ui/widgets.h"

using namespace sp;

int CoinCountUp::shownAt(float t, int total) {
  const float k = std::clamp(t / kSeconds, 0.0f, 1.0f);
  // Eases out: fast at first, settling on the total.
  const float eased = 1.0f - (1.0f - k) * (1.0f - k);
  // Half the time gives k = 0.5 and eased = 0.75, so a total of 300 shows 225.
  return static_cast<int>(std::lround(eased * static_cast<float>(total)));
}

void CoinCountUp::update() {
  if (!counting_) {
    if (!panel || std::abs(panel->anchoredPosition.y - parkedY) < 1.0f) return;
    counting_ = true;
    total_ = std::max(0, engine().prefs().getInt(keys::Earning));
  }
  // shown_ starts at -1, so a total of 0 still gets one pass that writes "+0".
  if (shown_ == total_) return;
  elapsed_ += engine().time().unscaledDeltaTime;
  const int now = shownAt(elapsed_, total_);
  // Whole blocks are compared, so a jump from 40 to 120 in one frame plays one tick.
  if (tick && shown_ >= 0 && now / kTickEvery != shown_ / kTickEvery) tick->play();
  shown_ = now;
  if (text) text->text = "+" + std::to_string(now);
}
