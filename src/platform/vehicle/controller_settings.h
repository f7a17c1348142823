#pragma once
// The vehicle package's global control settings, shared by every vehicle in every scene.
namespace sp::vehicle {

// Which family of controls drives the player's vehicle.
enum class ControllerType { Keyboard, Mobile };

// The on-screen scheme used when the controller type is Mobile. The values are the ones the
// settings store.
enum class MobileController : int { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

struct ControllerSettings {
  static inline ControllerType controllerType = ControllerType::Keyboard;
  static inline MobileController mobileController = MobileController::TouchButtons;
};

}  // namespace sp::vehicle
