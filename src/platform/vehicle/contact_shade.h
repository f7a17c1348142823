#pragma once
// The soft shade right under a vehicle, where little sky reaches the road: as dark as the share
// of its wheels on the ground, so it fades as the vehicle leaves the road and is gone in the air.
#include "platform/core/component.h"

namespace sp {
class MeshRenderer;
}

namespace sp::vehicle {

class VehicleController;

class ContactShade : public Component {
  SP_COMPONENT(ContactShade)
 public:
  MeshRenderer* shade = nullptr;
  VehicleController* vehicle = nullptr;
  float darkness = 0.7f;  // alpha with every wheel down

 protected:
  void update() override;

 private:
  float shown_ = -1.0f;
};

}  // namespace sp::vehicle
