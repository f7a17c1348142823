#pragma once
// Small pieces the ad components share.
#include <string>

class AdIds;
namespace sp {
struct Prize;
}

namespace ads {

// Ads run only on the phone platforms.
bool onPhone();
// The remote setting "AdsAmount", read afresh each time (0 when absent).
int adsAmount();
// The registered identifiers; an empty set when the scene has no AdIds.
const AdIds& ids();
// The single payout; a completion reported with no payout component is logged, not lost silently.
void giveReward();
// A claimed prize: its unit and amount to the log, the amount added to "MY_REWARD_KEY",
// and the store written to disk at once.
void tallyPrize(const sp::Prize& prize);
// A reported reward amount as the SDKs print it: "10", "2.5".
std::string numberText(double value);

}  // namespace ads
