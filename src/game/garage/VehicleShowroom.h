#pragma once
// The showroom in front of the level: every drivable vehicle spawned at one spot, one shown at
// a time. The player steps through them, buys the shown one with coins and selects it, which
// hands it over to drive with its engine started.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"
#include "platform/vehicle/vehicle_template.h"

namespace sp {
class AudioSource;
class Object;
class Text;
class Transform;
namespace vehicle {
class VehicleCamera;
class VehicleController;
}  // namespace vehicle
}  // namespace sp

class VehicleShowroom : public sp::Component, public sp::SingleInstance<VehicleShowroom> {
  SP_COMPONENT(VehicleShowroom)
 public:
  std::vector<sp::vehicle::VehicleTemplate> spawnableVehicles;
  // What the scene adds to every spawned vehicle before the package builds it (gameplay parts
  // on the root, the cinematic cameras as its first child).
  std::function<void(sp::Object& root)> vehicleParts;
  bool headlights = false;  // the vehicles drive with their beams on (dusk levels)
  std::vector<sp::vehicle::VehicleController*> _spawnedVehicles;
  sp::vehicle::VehicleController* spawnedVehicle = nullptr;
  sp::Transform* spawnPosition = nullptr;
  int selectedIndex = 0;
  sp::vehicle::VehicleCamera* vehicleCamera = nullptr;
  bool isLocked = false;
  sp::Text* totalEarning = nullptr;
  sp::Text* priceText = nullptr;
  sp::Text* PriceTextPanel = nullptr;
  std::vector<int> vehiclesPrice;
  sp::Object* playButton = nullptr;
  sp::Object* buyButton = nullptr;
  sp::Object* lockButton = nullptr;
  sp::Object* insuficientCash = nullptr;  // shown when the coins do not pay; first child punches
  sp::AudioSource* buttonSound = nullptr;  // the screen's button sound
  // Told of the vehicle the player selects to drive (the level's manager takes it as the player).
  std::function<void(sp::Object& vehicle)> onVehicleSelected;

  void NextVehicle();
  void PreviousVehicle();
  void BuyVehicle();
  void SelectVehicle();
  void CheckVehicleStatus();
  void Wait();

  // The spawned vehicle at index, or nullptr outside the list.
  sp::vehicle::VehicleController* spawnedAt(int index) const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void step(int by);
  void clickSound();
};
