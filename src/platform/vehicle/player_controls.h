#pragma once
// The driver's controls of the player's vehicle, from whichever source the controller settings
// choose: keyboard and gamepad on desktop, on-screen controls (whose widgets call the setters
// below) or tilt on mobile. An autopilot writes through the same place and, while engaged,
// takes precedence over the devices; it drives the car only where a player could.
#include <optional>

#include "platform/vehicle/raycast_vehicle.h"

namespace sp {
class Input;
}

namespace sp::vehicle {

class PlayerControls {
 public:
  // On-screen controls (touch buttons, steering wheel, joystick).
  static void setGasPressed(bool pressed) { state().gas = pressed; }
  static void setBrakePressed(bool pressed) { state().brake = pressed; }
  static void setHandbrakePressed(bool pressed) { state().handbrake = pressed; }
  static void setSteer(float value);  // -1 (left) .. 1 (right)

  static void setAutopilot(const VehicleInputs& in) { state().autopilot = in; }
  static void clearAutopilot() { state().autopilot.reset(); }
  static bool autopilotEngaged() { return state().autopilot.has_value(); }

  // Releases every on-screen control (a new vehicle or scene starts with hands off).
  static void releaseOnScreen();

  // What the driver asks for this step.
  static VehicleInputs read(const Input& input);

  // Tilt: this much sideways acceleration (in g) is full lock.
  static constexpr float kTiltFullLock = 0.5f;

 private:
  struct State {
    bool gas = false;
    bool brake = false;
    bool handbrake = false;
    float steer = 0.0f;
    std::optional<VehicleInputs> autopilot;
  };
  static State& state();
  static VehicleInputs keyboard(const Input& input);
};

}  // namespace sp::vehicle
