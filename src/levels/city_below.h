#pragma once
// The city far below the courses: buildings on the blocks of the city picture's street grid in
// the manner of the level's district (downtown towers, a harbour's warehouses, suburban houses,
// an industrial zone's sheds), roofs that differ (machinery, gardens, helipads, pitched), a few
// landmarks on the skyline, hills round it all, and nothing tall under the course, so a fall
// stays clear until it ends.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "levels/world_textures.h"
#include "platform/render/instanced_mesh_renderer.h"

namespace levels {

// A course piece seen from above: centre, half sizes along its own axes, and its yaw.
struct Footprint {
  sp::Vec2 centre{0.0f};
  sp::Vec2 half{0.0f};
  float yaw = 0.0f;  // degrees
};

enum class District { Downtown, Harbour, Suburbs, Industrial };
// Each level's district, so that two levels' cities tell apart at a glance.
District districtForLevel(int number);

struct CityPlan {
  std::vector<Footprint> course;
  float ground = 0.0f;   // y of the streets
  float ceiling = 0.0f;  // no roof near the course rises above this
  uint32_t seed = 1;
  float radius = 1200.0f;  // how far the city reaches
  District district = District::Downtown;
};

// Every part in shuffled order within its tier (MeshInstance::tier: Low draws tier 0, Medium
// 0 and 1, High all); a building's parts share its tier.
struct City {
  std::array<std::vector<sp::MeshInstance>, kFacadeStyles> walls;  // unit boxes, UvMode::Facade
  std::vector<sp::MeshInstance> roofs;   // unit boxes, flat colours: roof slabs, machinery, pads, chimneys
  std::vector<sp::MeshInstance> gables;  // unit wedges (high edge at +z), two to a pitched roof
  // Trees and bushes in the parks, plazas, yards and along the streets (foliage.h's shapes).
  std::vector<sp::MeshInstance> trunks, crowns, conifers;
  // Slabs of water over whole blocks: a harbour's basin, a river or a lake (UvMode::Water).
  std::vector<sp::MeshInstance> water;
};

City makeCity(const CityPlan& plan);

// The middle of the course's footprints.
sp::Vec2 courseCentre(const std::vector<Footprint>& course);

// Distance from p to the nearest footprint's edge (0 inside one); a large value for none.
float distanceToCourse(const std::vector<Footprint>& course, sp::Vec2 p);

// A ring of hills round `centre`, `radius` away, from the ground up to 60..`height` metres
// above it, its ridge seeded: the horizon is never a flat line. Normals face the middle.
std::shared_ptr<sp::MeshData> horizonHills(sp::Vec2 centre, float radius, float ground, float height, uint32_t seed);

}  // namespace levels
