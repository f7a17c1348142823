#include "platform/vehicle/player_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/vehicle/controller_settings.h"

namespace sp::vehicle {

PlayerControls::State& PlayerControls::state() {
  static State s;
  return s;
}

void PlayerControls::setSteer(float value) {
  state().steer = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void PlayerControls::releaseOnScreen() {
  State& s = state();
  s.gas = s.brake = s.handbrake = false;
  s.steer = 0.0f;
}

// Arrows or WASD (through the "Horizontal" and "Vertical" axes, which gamepads feed too), and
// Space for the handbrake.
VehicleInputs PlayerControls::keyboard(const Input& input) {
  const float vertical = input.axis("Vertical");
  VehicleInputs in;
  in.throttle = std::max(0.0f, vertical);
  in.brake = std::max(0.0f, -vertical);
  in.steer = input.axis("Horizontal");
  in.handbrake = input.getKey("Space");
  return in;
}

VehicleInputs PlayerControls::read(const Input& input) {
  const State& s = state();
  if (s.autopilot) return *s.autopilot;
  if (ControllerSettings::controllerType == ControllerType::Keyboard) return keyboard(input);

  VehicleInputs in;
  in.throttle = s.gas ? 1.0f : 0.0f;
  in.brake = s.brake ? 1.0f : 0.0f;
  in.handbrake = s.handbrake;
  in.steer = s.steer;
  if (ControllerSettings::mobileController == MobileController::Tilt) {
    // Tilting the phone to the right reads as positive x. Without an accelerometer (a desktop
    // trying the scheme) the arrow keys tilt instead.
    in.steer = input.hasAccelerometer() ? std::clamp(input.acceleration().x / kTiltFullLock, -1.0f, 1.0f)
                                        : input.axis("Horizontal");
  }
  return in;
}

}  // namespace sp::vehicle
