#pragma once
// The "Vehicle Selection" scene: shows one display vehicle at a time, keeps it locked unless
// it is owned, and its Play button either buys the locked vehicle or moves on to level
// selection. The back key opens the exit confirmation, as on the other menus.
#include <vector>

#include "platform/core/component.h"

namespace sp {
class Object;
class Transform;
}  // namespace sp

class VehicleSelection : public sp::Component {
  SP_COMPONENT(VehicleSelection)
 public:
  std::vector<sp::Transform*> vehicleList;
  std::vector<int> vehiclesPrice;
  sp::Object* insuficientCash = nullptr;  // first child: the animated body
  sp::Object* exitDlg = nullptr;          // the exit confirmation the back key opens
  bool isLocked = false;
  int activeObjectIdx = 0;

  void SelectVehicle(int _index);
  void Play();
  void ShowDialogs();
  void setLocks();
  void LockFree();
  void Wait();
  void MakeLevelInteractable();
  void YesExit();

 protected:
  void awake() override;
  void start() override;
  void update() override;
};
