/*
 * Leaves one child of the level parent active, chosen by the stored level, and tracks the selected
 * vehicle in "player". start() takes the showroom's current vehicle, then a callback replaces it
 * on each later selection.
 */
#include "game/gameplay/LevelManage.h"

#include <string>

#include "game/common/pref_keys.h"
#include "game/garage/VehicleShowroom.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/vehicle/vehicle_controller.h"

using namespace sp;

void LevelManage::awake() { claimInstance(); }

void LevelManage::onDestroy() {
  // The callback captures this object, so it must be removed before the object goes away.
  if (VehicleShowroom::instance) VehicleShowroom::instance->onVehicleSelected = nullptr;
  releaseInstance();
}

// Among 15 levels, 3 gives index 2, while 0 and 16 both give 0.
int LevelManage::levelIndex(int level, int count) { return level >= 1 && level <= count ? level - 1 : 0; }

void LevelManage::start() {
  if (VehicleShowroom* showroom = VehicleShowroom::instance) {
    Log::info(std::to_string(showroom->selectedIndex));
    if (vehicle::VehicleController* shown = showroom->spawnedAt(showroom->selectedIndex)) player = &shown->object();
    // The vehicle driven is the one selected later, not the one shown now, so the stunt cameras
    // (under its first child) are the ones that cut in.
    showroom->onVehicleSelected = [this](sp::Object& vehicle) { player = &vehicle; };
  }
  levels.clear();
  if (!levelParent) return;
  for (size_t i = 0; i < levelParent->childCount(); ++i) {
    levels.push_back(levelParent->child(i));
    // Switching each level off while collecting it ensures that only the one picked below ends up
    // active, whatever the scene had enabled.
    levels.back()->setActive(false);
  }
  if (levels.empty()) return;
  const int level = engine().prefs().getInt(keys::Level);
  const int count = static_cast<int>(levels.size());
  if (level < 1 || level > count)
    Log::warning("LevelManage: Level " + std::to_string(level) + " is outside 1.." + std::to_string(count) +
                 "; playing level 1");
  levels[static_cast<size_t>(levelIndex(level, count))]->setActive(true);
}
