#pragma once
// The level controller: activates the chosen level's parking point, places the vehicle it
// holds (if any) on the spawn point, plays the start effect and applies the shadow setting.
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/single_instance.h"

namespace sp {
class Light;
class Object;
class Transform;
}  // namespace sp

class GamePlayManager : public sp::Component, public sp::SingleInstance<GamePlayManager> {
  SP_COMPONENT(GamePlayManager)
 public:
  sp::Light* directionalLight = nullptr;
  sp::Object* spawn_Points_Holder = nullptr;
  sp::Object* parking_Points_Holder = nullptr;
  std::optional<sp::Prefab> startSparks;
  // Vehicles this component can place, by the 1-based "Vehicle". The game play scene leaves it
  // empty: the showroom owns the drivable vehicles and spawns them on the spawn point itself.
  std::vector<sp::Transform*> vehicleList;

  int level() const { return levelNum; }

  // The "Vehicle" entry of the list, or nullptr when the number names no entry.
  static sp::Transform* chooseVehicle(const std::vector<sp::Transform*>& list, int vehicle);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void applySettings();

  std::vector<sp::Object*> parking_Points;
  sp::Transform* active_Vehicle = nullptr;
  int levelNum = 0;
};
