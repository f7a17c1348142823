#pragma once
// How every car of the vehicle package responds to its pedals and steering, in one place, for
// the car itself and for anything that plans a drive (the autopilot).
#include <algorithm>
#include <cmath>

namespace sp::vehicle::model {

inline constexpr float kGravity = 9.81f;
// Rolling resistance and engine braking when no pedal is pressed, as a fraction of the weight.
inline constexpr float kCoastResistance = 0.08f;
// At top speed the steering lock shrinks to this share, so fast turns stay gentle.
inline constexpr float kSteerAtTopSpeed = 0.35f;
// At walking pace it grows by this share, so a car turns round on a pad without backing up;
// the extra fades out by kCruiseSpeed (m/s).
inline constexpr float kSteerAtWalk = 1.3f;
inline constexpr float kWalkSpeed = 2.0f;
inline constexpr float kCruiseSpeed = 8.0f;

// The steering lock at this speed (m/s, either way), as a share of the template's lock.
inline float steerShare(float speed, float topSpeed) {
  const float v = std::abs(speed);
  const float fast = 1.0f - (1.0f - kSteerAtTopSpeed) * std::min(1.0f, v / std::max(topSpeed, 0.1f));
  const float slow = std::clamp((kCruiseSpeed - v) / (kCruiseSpeed - kWalkSpeed), 0.0f, 1.0f);
  return fast * (1.0f + (kSteerAtWalk - 1.0f) * slow);
}
// A pedal counts as pressed above this.
inline constexpr float kPedalDeadZone = 0.05f;

}  // namespace sp::vehicle::model
