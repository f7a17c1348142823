/*
 * Tells a new purchase from an old one by comparing the saved ownership flags with a snapshot
 * taken in start. CheckPurchase reports a vehicle whose flag has been set since, then updates the
 * snapshot.
 */
#include "services/PurchaseReport.h"

#include "ads/AdsLoader.h"
#include "flow/PrefKeys.h"
#include "garage/VehicleShowroom.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "services/UAnalytical.h"

namespace {
const sp::OperationRegistrar kOps{"PurchaseReport", {{"CheckPurchase", sp::op(&PurchaseReport::CheckPurchase)}}};
}  // namespace

bool PurchaseReport::owned(int index) const { return sp::engine().prefs().getInt(keys::vehicleOwned(index)) != 0; }

void PurchaseReport::start() {
  if (!showroom) return;
  for (size_t i = 0; i < showroom->vehiclesPrice.size(); ++i) ownedAtStart_.push_back(owned(static_cast<int>(i)));
}

void PurchaseReport::CheckPurchase() {
  if (!showroom) return;
  const int i = showroom->selectedIndex;  // the first vehicle is given, never bought
  // The snapshot has one entry per price, so this also bounds the price lookup below while the
  // price list keeps its length; before start it is empty and nothing is reported.
  if (i < 1 || i >= static_cast<int>(ownedAtStart_.size()) || i >= static_cast<int>(showroom->spawnableVehicles.size()))
    return;
  const size_t at = static_cast<size_t>(i);
  if (ownedAtStart_[at] || !owned(i)) return;
  // Marked even when there is no analytics object to tell.
  ownedAtStart_[at] = true;  // counted once
  if (AdsLoader::instance && AdsLoader::instance->Analyticals)
    AdsLoader::instance->Analyticals->ItemPurchaseEventLog(showroom->spawnableVehicles[at].name, showroom->vehiclesPrice[at]);
}
