#pragma once
// The vehicle package's control settings, shared by every vehicle in every scene of an engine:
// chosen at start (the splash) and kept across scene loads.
namespace sp::vehicle {

// Which family of controls drives the player's vehicle.
enum class ControllerType { Keyboard, Mobile };

// The on-screen scheme used when the controller type is Mobile. The values are the ones the
// settings store.
enum class MobileController : int { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

struct ControllerSettings {
  ControllerType controllerType = ControllerType::Keyboard;
  MobileController mobileController = MobileController::TouchButtons;

  // The current engine's.
  static ControllerSettings& current();
};

}  // namespace sp::vehicle
