/*
 * Sets up a level in a single pass during awake(), reading the level, vehicle and graphics choices
 * from the preference store. Nothing runs per frame, so a preference changed later has no effect
 * here until the component wakes again.
 */
#include "game/gameplay/GamePlayManager.h"

#include "game/common/pref_keys.h"
#include "game/gameplay/LevelManage.h"
#include "platform/core/engine.h"
#include "platform/render/light.h"

using namespace sp;

void GamePlayManager::awake() {
  claimInstance();
  parking_Points.clear();
  PrefStore& prefs = engine().prefs();
  levelNum = prefs.getInt(keys::Level);
  active_Vehicle = chooseVehicle(vehicleList, prefs.getInt(keys::Vehicle));
  if (parking_Points_Holder) {
    for (size_t i = 0; i < parking_Points_Holder->childCount(); ++i) {
      Object* point = parking_Points_Holder->child(i);
      parking_Points.push_back(point);
      // Every point is switched off first, so exactly one is active after the pick below. The pick
      // uses LevelManage's own index rule: with 15 points, level 4 takes entry 3 and level 20
      // falls back to entry 0.
      point->setActive(false);
    }
    if (!parking_Points.empty())
      parking_Points[LevelManage::levelIndex(levelNum, static_cast<int>(parking_Points.size()))]->setActive(true);
  }
  if (active_Vehicle) {
    active_Vehicle->object().setActive(true);
    if (spawn_Points_Holder) {
      active_Vehicle->setPosition(spawn_Points_Holder->transform().position());
      active_Vehicle->setRotation(spawn_Points_Holder->transform().rotation());
    }
  }
  if (startSparks) engine().instantiate(*startSparks);
  applySettings();
}

void GamePlayManager::onDestroy() {
  releaseInstance();
}

// "Vehicle" is 1-based and reads 0 until a vehicle has been chosen: a number outside the list
// places no vehicle instead of reaching before its start.
Transform* GamePlayManager::chooseVehicle(const std::vector<Transform*>& list, int vehicle) {
  // The check comes before the subtraction and cast, since 0 - 1 would become a huge index.
  if (vehicle < 1 || vehicle > static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(vehicle - 1)];
}

void GamePlayManager::applySettings() {
  const int graphics = engine().prefs().getInt(keys::Graphics);
  if (!directionalLight) return;
  // Values other than 0 and 1 leave the light's shadow mode as it was set.
  if (graphics == 0) directionalLight->shadows = ShadowMode::None;
  if (graphics == 1) directionalLight->shadows = ShadowMode::Hard;
}
