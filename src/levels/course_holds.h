#pragma once
// What holds up the parts of a course that would otherwise hang in the air: masts under the
// spinning decorations, gantries over the pendulums, hinge posts for the gates, rods through
// the crushers' beams, caps between posts and the beams above them, and concrete feet and
// shelves joining to a deck whatever stands beside it (kerbs, posts, the sliders waiting off
// the road). Drawn only: none has a collider and nothing that plays moves or changes.
#include <optional>
#include <vector>

#include "levels/level_file.h"

namespace levels {

struct Hold {
  Volume volume;
  sp::Color color;
  bool steel = true;  // steel or concrete
};

// The static holds of a level, in the level's space.
std::vector<Hold> courseHolds(const Level& level);

// What rides on a hurdle's moving child, in its space: a crusher's rod, long enough to stay
// through the beam above it at the bottom of its stroke.
std::optional<Hold> hurdleRod(const Level& level, const Hurdle& hurdle);

// A hurdle's box in the level's space at `poses` evenly spread points of its motion, from its
// start to its turning point.
struct Box {
  sp::Vec3 centre{0.0f};
  sp::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  sp::Vec3 half{0.5f};
};
std::vector<Box> hurdleSweep(const Hurdle& hurdle, int poses);
std::vector<sp::Vec3> corners(const Box& box);

}  // namespace levels
