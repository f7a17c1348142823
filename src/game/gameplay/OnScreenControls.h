#pragma once
// Presents the on-screen driving controls of the chosen scheme and drives the car from them,
// by finger or by mouse alike: arrows and pedals (touch buttons), a steering wheel and pedals,
// a joystick (sideways steers, up is gas, down brakes), or pedals alone (tilt). The wheel and
// the joystick follow a drag of whatever holds them.
//
// On a phone they are always drawn. On a desktop, where the keyboard and a gamepad drive,
// they are drawn only while the mouse is being used: they appear when the mouse moves or
// presses during the drive and fade when a driving key or the gamepad is used again. Hidden,
// they still answer a press where they stand.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp {
class Button;
class CanvasGroup;
class Object;
class RectTransform;
}  // namespace sp

class OnScreenControls : public sp::Component {
  SP_COMPONENT(OnScreenControls)
 public:
  sp::CanvasGroup* group = nullptr;  // the HUD's controls
  sp::Object* arrows = nullptr;      // "Left", "Right"
  sp::Object* pedals = nullptr;      // "Brake", "Gas"
  sp::Button* wheel = nullptr;
  sp::RectTransform* wheelMark = nullptr;  // slides along the wheel's rim with the steering
  sp::Button* joystick = nullptr;
  sp::RectTransform* joystickKnob = nullptr;

  // A drag this far (as a share of the control's half width) is full lock / full pedal.
  static constexpr float kFullDrag = 0.8f;
  // The joystick's up or down beyond this share presses gas or brake.
  static constexpr float kPedalShare = 0.3f;

  // Whether the controls are being drawn (alpha 1) now.
  bool drawn() const { return drawn_; }

 protected:
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void present(int scheme);
  // The held control's drag as -1..1 on each axis (y up), or nullopt when it is not held.
  bool dragOf(const sp::Button& control, sp::Vec2& out) const;
  void driveWheel();
  void driveJoystick();
  void updateDrawn();

  int scheme_ = -1;
  bool drawn_ = false;
  bool wheelHeld_ = false, joystickHeld_ = false;
};
