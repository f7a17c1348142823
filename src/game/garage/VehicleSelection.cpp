#include "game/garage/VehicleSelection.h"

#include <string>

#include "game/common/menu_support.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"

using namespace sp;

namespace {
SP_OPERATIONS(VehicleSelection, SelectVehicle, Play, ShowDialogs, setLocks, LockFree, Wait,
              MakeLevelInteractable, YesExit);

int ownership(int index) { return engine().prefs().getInt(keys::vehicleOwned(index)); }
}  // namespace

void VehicleSelection::awake() { engine().prefs().setInt(keys::vehicleOwned(0), 1); }

void VehicleSelection::start() {
  AudioListener::setVolume(1.0f);
  engine().time().timeScale = 1.0f;
  engine().app().sleepTimeout = Application::kNeverSleep;
  isLocked = false;
}

void VehicleSelection::update() {
  setLocks();
  LockFree();
  // An open notice or confirmation takes the back key first (BackCloses).
  if (engine().input().backPressed()) menu::setActive(exitDlg, true);
}

// The lock table covers the first five display vehicles.
void VehicleSelection::setLocks() {
  if (activeObjectIdx >= 0 && activeObjectIdx <= 4) isLocked = ownership(activeObjectIdx) == 0;
}

void VehicleSelection::LockFree() {
  isLocked = !(activeObjectIdx >= 0 && activeObjectIdx <= 4 && ownership(activeObjectIdx) == 1);
}

void VehicleSelection::SelectVehicle(int _index) {
  if (_index < 0 || _index >= static_cast<int>(vehicleList.size())) {
    Log::warning("VehicleSelection: no display vehicle " + std::to_string(_index));
    return;
  }
  activeObjectIdx = _index;
  for (Transform* t : vehicleList)
    if (t) t->object().setActive(false);
  if (vehicleList[_index]) vehicleList[_index]->object().setActive(true);
}

void VehicleSelection::Play() {
  if (isLocked) {
    ShowDialogs();
    return;
  }
  // The level's showroom starts on the vehicle chosen here.
  engine().prefs().setInt(keys::Vehicle, activeObjectIdx + 1);
  engine().loadScene(sceneNames::LevelSelection);
}

// The purchase table covers the first ten display vehicles; index 0 is always owned.
void VehicleSelection::ShowDialogs() {
  const int i = activeObjectIdx;
  PrefStore& prefs = engine().prefs();
  const int coins = prefs.getInt(keys::TotalEarning);
  const bool priced = i >= 1 && i <= 9 && i < static_cast<int>(vehiclesPrice.size());
  if (priced && coins >= vehiclesPrice[i] && ownership(i) == 0) {
    prefs.setInt(keys::TotalEarning, coins - vehiclesPrice[i]);
    prefs.setInt(keys::vehicleOwned(i), 1);
    engine().flushPrefs();  // a bought vehicle is kept whatever happens next
    return;
  }
  if (!insuficientCash) return;
  menu::setActive(insuficientCash, true);
  menu::punchOpen(insuficientCash);
  // Each press schedules its own hide.
  invoke("Wait", 2.5f, [this] { Wait(); });
}

void VehicleSelection::Wait() {
  menu::setActive(insuficientCash, false);
}

void VehicleSelection::MakeLevelInteractable() {}

void VehicleSelection::YesExit() { engine().app().quit(); }
