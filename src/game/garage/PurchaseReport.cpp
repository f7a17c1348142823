/*
 * Detects a purchase by comparing the stored ownership flag with a snapshot taken in start, then
 * passes the vehicle's name and price to analytics.
 */
#include "game/garage/PurchaseReport.h"

#include <algorithm>

#include "game/ads/AdsLoader.h"
#include "game/common/pref_keys.h"
#include "game/services/UAnalytical.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"

namespace {
bool owned(size_t index) { return sp::engine().prefs().getInt(keys::vehicleOwned(static_cast<int>(index))) != 0; }
}  // namespace

void PurchaseReport::start() {
  // Stops at the shorter list, so an index within the snapshot is valid in both.
  for (size_t i = 0; i < std::min(ItemNames.size(), ItemPrices.size()); ++i) ownedAtStart_.push_back(owned(i));
}

void PurchaseReport::CheckPurchase() {
  if (!shownIndex || *shownIndex < 1 || *shownIndex >= static_cast<int>(ownedAtStart_.size())) return;
  const size_t i = static_cast<size_t>(*shownIndex);
  if (ownedAtStart_[i] || !owned(i)) return;
  // Updated before the analytics check, so the purchase counts as handled even when there is
  // nothing to receive it.
  ownedAtStart_[i] = true;
  if (AdsLoader::instance && AdsLoader::instance->Analyticals)
    AdsLoader::instance->Analyticals->ItemPurchaseEventLog(ItemNames[i], ItemPrices[i]);
}

SP_OPERATIONS(PurchaseReport, CheckPurchase);
