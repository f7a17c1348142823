#pragma once
// The vehicle package's global controller settings, shared by every vehicle.
namespace sp::vehicle {

enum class ControllerType { Keyboard, Mobile };

// Values as stored by the game's settings.
enum class MobileController { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

struct ControllerSettings {
  static inline ControllerType controllerType = ControllerType::Keyboard;
  static inline MobileController mobileController = MobileController::TouchButtons;
};

}  // namespace sp::vehicle
