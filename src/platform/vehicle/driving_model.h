#pragma once
// How every car of the vehicle package responds to its pedals and steering, in one place, for
// the car itself and for anything that plans a drive (the autopilot).
namespace sp::vehicle::model {

inline constexpr float kGravity = 9.81f;
// Rolling resistance and engine braking when no pedal is pressed, as a fraction of the weight.
inline constexpr float kCoastResistance = 0.08f;
// At top speed the steering lock shrinks to this share, so fast turns stay gentle.
inline constexpr float kSteerAtTopSpeed = 0.35f;
// A pedal counts as pressed above this.
inline constexpr float kPedalDeadZone = 0.05f;

}  // namespace sp::vehicle::model
