/*
 * Spawns every template once in awake and afterwards only switches which vehicle is active.
 * selectedIndex ties everything together: it picks the spawned vehicle, its price and its
 * ownership key. Buying only writes the coin total and the ownership flag to the preferences;
 * update rereads both each frame, and that is what changes the buttons and the coin label.
 * SelectVehicle ends the browsing by handing the shown vehicle to the player.
 */
#include "game/garage/VehicleShowroom.h"

#include <string>

#include "game/common/menu_support.h"
#include "game/common/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"

using namespace sp;
using vehicle::VehicleController;

namespace {
SP_OPERATIONS(VehicleShowroom, NextVehicle, PreviousVehicle, BuyVehicle, SelectVehicle, CheckVehicleStatus,
              Wait);
}  // namespace

void VehicleShowroom::awake() {
  claimInstance();
  const Vec3 at = spawnPosition ? spawnPosition->position() : Vec3{0.0f};
  const Quat heading = spawnPosition ? spawnPosition->rotation() : Quat{1.0f, 0.0f, 0.0f, 0.0f};
  for (const vehicle::VehicleTemplate& t : spawnableVehicles) {
    vehicle::SpawnOptions options;  // not the player's, not controllable, engine off
    options.rootTag = "ParentPlayer";
    options.colliderTag = "Player";
    options.firstChildren = vehicleParts;
    options.headlights = headlights;
    spawnedVehicle = &vehicle::Vehicles::spawn(t, at, heading, options);
    // All vehicles share one pose, so each is hidden as soon as it is spawned. Pushing them in
    // template order keeps an index valid for both lists.
    spawnedVehicle->object().setActive(false);
    _spawnedVehicles.push_back(spawnedVehicle);
  }
  if (VehicleController* shown = spawnedAt(selectedIndex)) shown->object().setActive(true);
  if (vehicleCamera && vehicleCamera->showroomOrbit()) vehicleCamera->setShowroomOrbit(true);
}

void VehicleShowroom::onDestroy() {
  releaseInstance();
}

void VehicleShowroom::start() {
  // A camera assigned by the scene is kept; the search is only a fallback.
  if (!vehicleCamera) vehicleCamera = vehicle::VehicleCamera::find();
  // The first vehicle cannot be bought, so it is marked owned here; otherwise CheckVehicleStatus
  // would show it as locked.
  engine().prefs().setInt(keys::vehicleOwned(0), 1);
}

void VehicleShowroom::update() {
  CheckVehicleStatus();
  if (totalEarning) totalEarning->text = std::to_string(engine().prefs().getInt(keys::TotalEarning));
}

VehicleController* VehicleShowroom::spawnedAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_spawnedVehicles.size())) return nullptr;
  return _spawnedVehicles[static_cast<size_t>(index)];
}

void VehicleShowroom::CheckVehicleStatus() {
  // Outside 0 to 14 nothing is read, and isLocked and the buttons keep their last state.
  if (selectedIndex < 0 || selectedIndex > 14) return;
  const bool owned = engine().prefs().getInt(keys::vehicleOwned(selectedIndex)) != 0;
  isLocked = !owned;
  menu::setActive(playButton, owned);
  menu::setActive(buyButton, !owned);
  menu::setActive(lockButton, !owned);
}

void VehicleShowroom::NextVehicle() { step(1); }
void VehicleShowroom::PreviousVehicle() { step(-1); }

void VehicleShowroom::step(int by) {
  selectedIndex += by;
  Log::info("Decals :" + std::to_string(selectedIndex));
  const int last = static_cast<int>(_spawnedVehicles.size()) - 1;
  // Wraps at both ends: with three vehicles, stepping on from 2 gives 3 and then 0, and stepping
  // back from 0 gives -1 and then 2. With no vehicles, last is -1 and a step back leaves -1, which
  // spawnedAt and the price check below both tolerate.
  if (selectedIndex > last) selectedIndex = 0;
  if (selectedIndex < 0) selectedIndex = last;
  // Hiding all of them first means the previous index need not be remembered.
  for (VehicleController* v : _spawnedVehicles) v->object().setActive(false);
  if (VehicleController* shown = spawnedAt(selectedIndex)) shown->object().setActive(true);
  if (selectedIndex >= 0 && selectedIndex < static_cast<int>(vehiclesPrice.size())) {
    const std::string price = "XP " + std::to_string(vehiclesPrice[static_cast<size_t>(selectedIndex)]);
    if (priceText) priceText->text = price;
    if (PriceTextPanel) PriceTextPanel->text = price;
  }
  clickSound();
}

void VehicleShowroom::BuyVehicle() {
  const int i = selectedIndex;
  // A vehicle without an entry in the price list cannot be bought, nor can index 0, which start
  // marks as owned.
  if (i < 1 || i > 14 || i >= static_cast<int>(vehiclesPrice.size())) return;
  PrefStore& prefs = engine().prefs();
  const int coins = prefs.getInt(keys::TotalEarning);
  const int price = vehiclesPrice[static_cast<size_t>(i)];
  // Comes before the coin check, so pressing buy on an owned vehicle neither charges again nor
  // opens the notice.
  if (prefs.getInt(keys::vehicleOwned(i)) != 0) return;
  // Exactly enough is enough: 500 coins against a price of 500 buys the vehicle and leaves 0.
  if (coins < price) {
    // Nothing is bought; the notice says so and offers a way to the coins.
    menu::setActive(insuficientCash, true);
    menu::punchOpen(insuficientCash);
    return;
  }
  // The payment and the ownership flag are both set before the flush, so neither is saved by it
  // without the other.
  prefs.setInt(keys::TotalEarning, coins - price);
  prefs.setInt(keys::vehicleOwned(i), 1);
  engine().flushPrefs();  // a bought vehicle is kept whatever happens next
}

void VehicleShowroom::SelectVehicle() {
  VehicleController* chosen = spawnedAt(selectedIndex);
  if (!chosen) return;
  // The vehicle is registered, told to start its engine and made controllable before
  // onVehicleSelected runs, so the listener receives one already handed over.
  vehicle::Vehicles::registerPlayerVehicle(*chosen);
  chosen->startEngineDelayed();
  chosen->setCanControl(true);
  if (onVehicleSelected) onVehicleSelected(chosen->object());
  // The next level's showroom starts on the vehicle driven last.
  engine().prefs().setInt(keys::Vehicle, selectedIndex + 1);
  if (!vehicleCamera) return;
  if (vehicleCamera->showroomOrbit()) vehicleCamera->setShowroomOrbit(false);
  clickSound();
}

void VehicleShowroom::Wait() { menu::setActive(insuficientCash, false); }

void VehicleShowroom::clickSound() { menu::playClick(buttonSound); }
