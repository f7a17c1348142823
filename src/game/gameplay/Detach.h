#pragma once
// A stunt release zone: the vehicle root entering it loses its tyre grip and its roll, the game
// drops to 0.65 speed and the view cuts through the vehicle's two cinematic cameras, 1.5 real
// seconds each, before handing back to the vehicle camera.
#include "platform/core/component.h"

class Detach : public sp::Component {
  SP_COMPONENT(Detach)
 public:
  sp::Object* SIDECAMERA = nullptr;
  sp::Object* VehicleCamera = nullptr;

  static constexpr float kSlowMotion = 0.65f;
  static constexpr float kCutSeconds = 1.5f;

  void onTriggerEnter(sp::Object& other) override;
  void CameraSwitch();
  void On_Vehicle_Camera();

 private:
  // Deactivates every cinematic camera, then activates the one at index (none when < 0).
  static void cutTo(int index);
};
