#include "platform/vehicle/player_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/vehicle/controller_settings.h"

namespace sp::vehicle {

PlayerControls::State& PlayerControls::state() { return Engine::current().local<State>(); }

void PlayerControls::setSteer(float value) {
  state().steer = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void PlayerControls::releaseOnScreen() {
  State& s = state();
  s.gas = s.brake = s.handbrake = false;
  s.steer = 0.0f;
  s.keySteer = 0.0f;
}

namespace {

// Moves the eased key steering towards the keys' target: back towards the centre at twice
// the rate, then outwards at full lock per kKeySteerRise with what is left of the step.
float easeKeySteer(float current, float target, float dt) {
  float rise = dt / PlayerControls::kKeySteerRise;
  const bool across = target == 0.0f || (current > 0.0f) != (target > 0.0f);
  if (current != 0.0f && (across || std::abs(target) < std::abs(current))) {
    const float goal = across ? 0.0f : target;
    const float inward = 2.0f * rise;
    const float gap = std::abs(current - goal);
    if (gap > inward) return current + (goal > current ? inward : -inward);
    current = goal;
    rise = (inward - gap) / 2.0f;
  }
  if (std::abs(target - current) <= rise) return target;
  return current + (target > current ? rise : -rise);
}

}  // namespace

// Arrows or WASD, and a gamepad's stick and triggers (through the "Horizontal" and "Vertical"
// axes); Space for the handbrake. Only the keys' part of the steering is eased: a stick is
// already gradual.
VehicleInputs PlayerControls::keyboard(const Input& input, float dt) {
  State& s = state();
  const float vertical = input.axis("Vertical");
  VehicleInputs in;
  in.throttle = std::max(0.0f, vertical);
  in.brake = std::max(0.0f, -vertical);
  const float keys = input.keyAxis("Horizontal");
  s.keySteer = easeKeySteer(s.keySteer, keys, std::max(0.0f, dt));
  const float stick = input.deviceAxis("Horizontal");
  in.steer = std::clamp(std::abs(stick) > std::abs(s.keySteer) ? stick : s.keySteer, -1.0f, 1.0f);
  in.handbrake = input.getKey("Space");
  return in;
}

VehicleInputs PlayerControls::onScreen(const Input& input) {
  const State& s = state();
  VehicleInputs in;
  in.throttle = s.gas ? 1.0f : 0.0f;
  in.brake = s.brake ? 1.0f : 0.0f;
  in.handbrake = s.handbrake;
  in.steer = s.steer;
  // Tilting the phone to the right reads as positive x. Without an accelerometer (a desktop
  // trying the scheme) the keys steer, as they always do.
  if (ControllerSettings::current().controllerType == ControllerType::Mobile &&
      ControllerSettings::current().mobileController == MobileController::Tilt)
    in.steer = input.hasAccelerometer() ? std::clamp(input.acceleration().x / kTiltFullLock, -1.0f, 1.0f) : 0.0f;
  return in;
}

VehicleInputs PlayerControls::read(const Input& input, float dt) {
  State& s = state();
  s.devices = keyboard(input, dt);
  s.onScreen = onScreen(input);
  if (s.autopilot) return *s.autopilot;
  const VehicleInputs& a = s.devices;
  const VehicleInputs& b = s.onScreen;
  VehicleInputs in;
  in.throttle = std::min(1.0f, a.throttle + b.throttle);
  in.brake = std::min(1.0f, a.brake + b.brake);
  in.steer = std::abs(a.steer) >= std::abs(b.steer) ? a.steer : b.steer;
  in.handbrake = a.handbrake || b.handbrake;
  return in;
}

}  // namespace sp::vehicle
