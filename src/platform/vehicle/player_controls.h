#pragma once
// The driver's controls of the player's vehicle. The keyboard and a gamepad drive on every
// platform, and so do the on-screen controls (whose widgets call the setters below, from a
// finger or the mouse); tilt steers on mobile when the settings choose it. Pedals add up, the
// stronger steering wins. Keyboard steering eases in over kKeySteerRise, so a tap corrects a
// little. An autopilot writes through the same place and, while engaged, takes precedence over
// the devices; it drives the car only where a player could. The controls are the current engine's.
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

  // What the driver asks for over a step of dt seconds (the eased keyboard steering moves on).
  static VehicleInputs read(const Input& input, float dt = 0.02f);
  // The keyboard and gamepad alone, and the on-screen controls (or tilt) alone, as of the last read.
  static const VehicleInputs& lastDevices() { return state().devices; }
  static const VehicleInputs& lastOnScreen() { return state().onScreen; }

  // Tilt: this much sideways acceleration (in g) is full lock.
  static constexpr float kTiltFullLock = 0.5f;
  // Seconds for a held steering key to reach full lock; a released one centres twice as fast.
  static constexpr float kKeySteerRise = 0.2f;

 private:
  struct State {
    bool gas = false;
    bool brake = false;
    bool handbrake = false;
    float steer = 0.0f;
    float keySteer = 0.0f;  // the eased keyboard steering
    std::optional<VehicleInputs> autopilot;
    VehicleInputs devices, onScreen;
  };
  static State& state();
  static VehicleInputs keyboard(const Input& input, float dt);
  static VehicleInputs onScreen(const Input& input);
};

}  // namespace sp::vehicle
