#pragma once
// The tail lights of a vehicle's generated look: dim while it rolls (lit at dusk), bright red
// while the brake or handbrake is on, as the player's inputs were applied at the last physics step.
#include <vector>

#include "platform/core/component.h"

namespace sp {
class MeshRenderer;
}

namespace sp::vehicle {

class VehicleController;

class TailLights : public Component {
  SP_COMPONENT(TailLights)
 public:
  MeshRenderer* lamps = nullptr;
  VehicleController* vehicle = nullptr;
  bool lightsOn = false;  // at dusk the lamps burn while it rolls too
  std::vector<MeshRenderer*> glows;  // their glow in the dusk, stronger on the brake

 protected:
  void update() override;
};

}  // namespace sp::vehicle
