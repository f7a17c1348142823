#pragma once
// The city far below the courses: buildings on the blocks of the city picture's street grid,
// denser and taller round a downtown, a few landmark towers on the skyline, and nothing tall
// under the course, so a fall stays clear until it ends.
#include <cstdint>
#include <vector>

#include "platform/render/instanced_mesh_renderer.h"

namespace levels {

// A course piece seen from above: centre, half sizes along its own axes, and its yaw.
struct Footprint {
  sp::Vec2 centre{0.0f};
  sp::Vec2 half{0.0f};
  float yaw = 0.0f;  // degrees
};

struct CityPlan {
  std::vector<Footprint> course;
  float ground = 0.0f;     // y of the streets
  float ceiling = 0.0f;    // no roof near the course rises above this
  uint32_t seed = 1;
  float radius = 1200.0f;  // how far the city reaches
};

// Unit boxes placed and tinted, in shuffled order (the landmarks first), for UvMode::Facade.
std::vector<sp::MeshInstance> cityBuildings(const CityPlan& plan);

// Distance from p to the nearest footprint's edge (0 inside one); a large value for none.
float distanceToCourse(const std::vector<Footprint>& course, sp::Vec2 p);

}  // namespace levels
