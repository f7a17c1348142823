/*
 * Shows the finished run's time and coins, then counts the total up on unscaled time. The stored
 * values are read once, so later changes to them don't disturb the count.
 */
#include "game/gameplay/RunSummary.h"

#include <algorithm>

#include "game/common/pref_keys.h"
#include "game/gameplay/CoinCountUp.h"
#include "game/gameplay/DriveHud.h"
#include "platform/core/engine.h"
#include "platform/ui/widgets.h"

using namespace sp;

// Read at the first update, after the results controller has paid the run at its start.
void RunSummary::update() {
  PrefStore& prefs = engine().prefs();
  if (!read_) {
    read_ = true;
    earned_ = std::max(0, prefs.getInt(keys::Earning));
    total_ = prefs.getInt(keys::TotalEarning);
    const std::string time = "TIME " + DriveHud::clockText(static_cast<float>(prefs.getInt(keys::RunTime)) / 1000.0f);
    for (Text* t : timeTexts)
      if (t) t->text = time;
    if (earnedText) earnedText->text = "+" + std::to_string(earned_);
  }
  if (shown_ == total_) return;
  elapsed_ += engine().time().unscaledDeltaTime;
  // With a total of 1300 and 300 earned, the count builds on 1000. Updates stop once shown_
  // reaches total_.
  shown_ = total_ - earned_ + CoinCountUp::shownAt(elapsed_, earned_);
  if (totalText) totalText->text = std::to_string(shown_);
}
