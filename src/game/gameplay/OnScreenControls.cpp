/*
 * Turns drags on the on-screen wheel and joystick into steering, gas and brake, and fades the
 * control group in or out. update() first matches the visible controls to the current scheme, then
 * drives whichever of the two is active, then moves the fade. The held flags keep last frame's
 * state, so letting go resets the input once instead of on every idle frame.
 */
#include "game/gameplay/OnScreenControls.h"

#include <algorithm>
#include <cmath>

#include "game/common/pref_keys.h"
#include "game/settings/GameSettingsManager.h"
#include "platform/core/engine.h"
#include "platform/core/rect_transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/controller_settings.h"
#include "platform/vehicle/player_controls.h"

using namespace sp;
using vehicle::ControllerSettings;
using vehicle::MobileController;
using vehicle::PlayerControls;

namespace {

void show(Object* o, bool shown) {
  if (o && o->activeSelf() != shown) o->setActive(shown);
}

bool devicesDriving() {
  const vehicle::VehicleInputs& d = PlayerControls::lastDevices();
  return d.throttle > 0.0f || d.brake > 0.0f || d.steer != 0.0f || d.handbrake;
}

}  // namespace

void OnScreenControls::start() {
  // The stored scheme applies from the first run of a session, before any settings panel
  // has come up and written it into the package.
  const int stored = GameSettingsManager::controllerValue(engine().prefs().getInt(keys::Controls));
  // A negative value leaves the package's current scheme in place.
  if (stored >= 0) ControllerSettings::current().mobileController = static_cast<MobileController>(stored);
  drawn_ = engine().app().isMobile();
  if (group && group->interactable) group->alpha = drawn_ ? 1.0f : 0.0f;
}

void OnScreenControls::onDisable() {
  // Once disabled, update() no longer notices a finger lifting, so a held drag has to be released
  // here or its last input would stay on.
  if (wheelHeld_ || joystickHeld_) PlayerControls::releaseOnScreen();
  wheelHeld_ = joystickHeld_ = false;
}

void OnScreenControls::present(int scheme) {
  scheme_ = scheme;
  const auto s = static_cast<MobileController>(scheme);
  show(arrows, s == MobileController::TouchButtons);
  show(wheel ? &wheel->object() : nullptr, s == MobileController::SteeringWheel);
  show(joystick ? &joystick->object() : nullptr, s == MobileController::Joystick);
  // The joystick handles gas and brake itself, so the pedals accompany only the other schemes.
  show(pedals, s != MobileController::Joystick);
  // A control hidden in mid-drag is no longer driven and cannot report its release, so its input
  // is dropped with the switch.
  PlayerControls::releaseOnScreen();
}

// Gives the drag from the control's centre, from -1 to 1 on each axis. It returns false and leaves
// "out" untouched when the control is hidden, not held or without size.
bool OnScreenControls::dragOf(const Button& control, Vec2& out) const {
  UiSystem* ui = UiSystem::of(engine());
  if (!ui || !control.object().activeInHierarchy()) return false;
  const std::optional<Vec2> at = ui->heldAt(control);
  const std::optional<Rect> rect = ui->windowRect(control.object());
  if (!at || !rect || rect->width <= 0.0f || rect->height <= 0.0f) return false;
  const Vec2 centre{rect->x + rect->width / 2.0f, rect->y + rect->height / 2.0f};
  // Half the width sets the reach for both axes, so equal distances count equally even on a
  // control that is not square. With a reach of 100, a point 50 to the right and 150 above gives
  // {0.5, 1}.
  const float reach = kFullDrag * rect->width / 2.0f;
  out = {std::clamp((at->x - centre.x) / reach, -1.0f, 1.0f), std::clamp((centre.y - at->y) / reach, -1.0f, 1.0f)};
  return true;
}

void OnScreenControls::driveWheel() {
  Vec2 drag{0.0f};
  const bool held = wheel && dragOf(*wheel, drag);
  // The steering is centred only on the frame the wheel is let go; after that an idle wheel writes
  // nothing.
  if (held) PlayerControls::setSteer(drag.x);
  else if (wheelHeld_) PlayerControls::setSteer(0.0f);
  wheelHeld_ = held;
  if (wheel && wheelMark) {
    const RectTransform* base = wheel->object().getComponent<RectTransform>();
    const float radius = base ? base->sizeDelta.x * 0.42f : 0.0f;
    const float a = (held ? drag.x : 0.0f) * 1.57f;  // up to a quarter turn
    // Sine on x and cosine on y put angle 0 at the top: a centred wheel gives {0, radius}, full
    // right about {radius, 0}.
    wheelMark->anchoredPosition = {radius * std::sin(a), radius * std::cos(a)};
  }
}

void OnScreenControls::driveJoystick() {
  Vec2 drag{0.0f};
  const bool held = joystick && dragOf(*joystick, drag);
  if (held) {
    PlayerControls::setSteer(drag.x);
    // Between the two thresholds neither pedal is pressed, so a purely sideways drag steers
    // without gas or brake.
    PlayerControls::setGasPressed(drag.y > kPedalShare);
    PlayerControls::setBrakePressed(drag.y < -kPedalShare);
  } else if (joystickHeld_) {
    PlayerControls::releaseOnScreen();
  }
  joystickHeld_ = held;
  if (joystick && joystickKnob) {
    const RectTransform* base = joystick->object().getComponent<RectTransform>();
    const float travel = base ? base->sizeDelta.x * 0.3f : 0.0f;
    joystickKnob->anchoredPosition = held ? drag * travel : Vec2{0.0f};
  }
}

void OnScreenControls::updateDrawn() {
  if (!group || !group->interactable) return;  // a crash took the controls away
  if (!engine().app().isMobile()) {
    const Input& in = engine().input();
    // Mouse activity wins over the driving devices when both occur in one frame; with neither, the
    // last choice stands. On mobile this is skipped and drawn_ keeps its value from start().
    const bool mouse = in.getMouseButtonDown(0) || in.getMouseButton(0) || in.mouseDelta() != Vec2{0.0f};
    if (mouse) drawn_ = true;
    else if (devicesDriving()) drawn_ = false;
  }
  const float want = drawn_ ? 1.0f : 0.0f;
  // A quick fade either way, on real time so a pause does not freeze it.
  const float step = engine().time().unscaledDeltaTime * 6.0f;
  // min and max stop the fade exactly at its target; a full fade takes a sixth of a second.
  group->alpha = group->alpha < want ? std::min(want, group->alpha + step) : std::max(want, group->alpha - step);
}

void OnScreenControls::update() {
  const int scheme = static_cast<int>(ControllerSettings::current().mobileController);
  // The scheme is compared every frame because it can change in the shared settings while this
  // component runs.
  if (scheme != scheme_) present(scheme);
  if (wheel && wheel->object().activeSelf()) driveWheel();
  if (joystick && joystick->object().activeSelf()) driveJoystick();
  updateDrawn();
}
