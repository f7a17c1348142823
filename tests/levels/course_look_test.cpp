/*
 * Checks the generated city below a course, the scenery and supports of built levels, and the look
 * chosen for a piece. The city test needs no engine: it flattens the result of makeCity() into
 * boxes and measures them against the plan's course. The level test builds real levels through the
 * engine fixture and inspects the resulting objects. Sizes and heights are read back from model
 * matrices, where the length of a column is the box's extent along that axis and the fourth column
 * is its centre.
 */
#include "levels/course_look.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "levels/city_below.h"
#include "levels/level_builder.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/instanced_mesh_renderer.h"
#include "support/engine_fixture.h"

namespace levels {
namespace {

using sp::Vec2;
using sp::Vec3;

CityPlan plan(uint32_t seed) {
  CityPlan p;
  p.course = {{{0, 60}, {5, 60}, 0}, {{40, 150}, {4, 30}, 90}};
  p.ground = kGroundLevel;
  p.ceiling = -80.0f;
  p.seed = seed;
  return p;
}

// Every part of the city as boxes (a gable's wedge inside its box).
std::vector<sp::MeshInstance> everyPart(const City& c) {
  // Walls go last, after roofs and gables, so back() in the seed check compares wall boxes when
  // there are any.
  std::vector<sp::MeshInstance> all = c.roofs;
  all.insert(all.end(), c.gables.begin(), c.gables.end());
  for (const auto& walls : c.walls) all.insert(all.end(), walls.begin(), walls.end());
  return all;
}

TEST(CityBelow, BuildingsStayClearOfTheCourseAndLowBelowIt) {
  for (District district : {District::Downtown, District::Harbour, District::Suburbs, District::Industrial}) {
    CityPlan p = plan(3);
    p.district = district;
    const City made = makeCity(p);
    const std::vector<sp::MeshInstance> city = everyPart(made);
    ASSERT_GT(city.size(), 500u);
    std::vector<sp::MeshInstance> walls;
    for (const auto& style : made.walls) walls.insert(walls.end(), style.begin(), style.end());
    // Whatever is not on the ground stands on a building's top, within its walls.
    auto onABuilding = [&](Vec3 at, float bottom) {
      // Compares the part's centre, not its whole footprint, with the wall box, and accepts a wall
      // whose top is no higher than the part's bottom, give or take 0.01.
      return std::any_of(walls.begin(), walls.end(), [&](const sp::MeshInstance& w) {
        const Vec3 c(w.model[3]);
        const Vec3 half =
            0.5f * Vec3{glm::length(Vec3(w.model[0])), glm::length(Vec3(w.model[1])), glm::length(Vec3(w.model[2]))};
        return std::abs(at.x - c.x) <= half.x && std::abs(at.z - c.z) <= half.z && c.y + half.y <= bottom + 0.01f;
      });
    };
    for (const sp::MeshInstance& b : city) {
      const Vec3 at(b.model[3]);
      const Vec3 size{glm::length(Vec3(b.model[0])), glm::length(Vec3(b.model[1])), glm::length(Vec3(b.model[2]))};
      const float bottom = at.y - size.y / 2, top = at.y + size.y / 2;
      // Half the footprint's diagonal is taken off the centre's distance, which covers the
      // building whichever way it is turned. A 6 by 8 footprint has a diagonal of 10, so its
      // centre must lie more than 10 from the course to pass.
      const float clear = distanceToCourse(p.course, {at.x, at.z}) - glm::length(Vec2(size.x, size.z)) / 2;
      EXPECT_GT(clear, 5.0f) << "at " << at.x << ", " << at.z;
      if (bottom > kGroundLevel + 0.01f) {
        EXPECT_TRUE(onABuilding(at, bottom)) << "floating at " << at.x << ", " << at.y << ", " << at.z;
      }
      if (clear < 150.0f) {
        EXPECT_LE(top, p.ceiling + 0.01f) << "a roof a fall could meet";
      }
    }
    EXPECT_EQ(everyPart(makeCity(p)).size(), city.size());  // the same seed, the same city
    p.seed = 4;
    // `city` still holds the parts made with seed 3, so one differing matrix is enough to show
    // that the seed matters.
    EXPECT_NE(everyPart(makeCity(p)).back().model, city.back().model);
  }
}

class LevelLook : public sp::test::EngineTest {};

TEST_F(LevelLook, SceneryAndHoldsAddNoColliderAndSupportsReachTheGround) {
  const auto levels = loadLevels();
  for (int n : {1, 8, 15}) {
    ASSERT_TRUE(levels[size_t(n - 1)]) << n;
    // The local vector shares the namespace's name, but lookup before `::` considers only
    // namespaces and types, so levels::Level still resolves.
    const levels::Level& level = *levels[size_t(n - 1)];
    sp::Scene& s = scene();
    sp::Object& root = buildLevel(s.createObject("Levels"), level, n, sp::Prefab{});
    const sp::Object* scenery = root.find("Scenery");
    ASSERT_NE(scenery, nullptr);
    EXPECT_TRUE(scenery->getComponentsInChildren<sp::Collider>(true).empty());
    const sp::Object* holds = root.find("Holds");
    ASSERT_NE(holds, nullptr);
    EXPECT_TRUE(holds->getComponentsInChildren<sp::Collider>(true).empty());
    // A hurdle's moving part keeps its one box, whatever rides on it.
    for (const auto& hurdle : root.find("Hurdles")->children())
      EXPECT_EQ(hurdle->getComponentsInChildren<sp::Collider>(true).size(), 1u) << hurdle->name();
    // Every piece keeps its one collider; only the look changed.
    const sp::Object* pieces = root.find("Pieces");
    ASSERT_NE(pieces, nullptr);
    EXPECT_EQ(pieces->getComponentsInChildren<sp::Collider>(true).size(), level.pieces.size());
    sp::Object* supports = root.find("Scenery/Supports");
    ASSERT_NE(supports, nullptr);
    // Centre height less half the Y column's length is the underside: a support 40 tall, centred
    // 20 above the ground level, ends exactly on it.
    for (const sp::MeshInstance& m : supports->getComponent<sp::InstancedMeshRenderer>()->instances())
      EXPECT_NEAR(m.model[3].y - glm::length(Vec3(m.model[1])) / 2, kGroundLevel, 0.01f);
    for (const levels::Decoration& d : level.decorations) {
      if (!isSupport(d)) continue;
      const levels::Volume v = supportToGround(d.piece).volume;
      EXPECT_NEAR(v.position.y - v.size.y / 2, kGroundLevel, 0.01f);
    }
  }
}

TEST(CourseLook, PiecesAreToldApartByShapeAndSize) {
  struct Case {
    levels::Shape shape;
    Vec3 size;
    PieceLook look;
  };
  // Footprints of 7 by 50 and 50 by 8 are both roads, so the long side may lie along X or Z, while
  // 12 by 20 counts as a platform.
  for (const Case c :
       {Case{levels::Shape::Box, {7, 1, 50}, PieceLook::Road}, Case{levels::Shape::Box, {50, 1, 8}, PieceLook::Road},
        Case{levels::Shape::Box, {12, 1, 20}, PieceLook::Platform},
        Case{levels::Shape::Box, {0.4f, 0.6f, 20}, PieceLook::Kerb},
        Case{levels::Shape::Wedge, {8, 1.5f, 6}, PieceLook::Ramp},
        Case{levels::Shape::Box, {2, 6, 2}, PieceLook::Block}}) {
    levels::Piece p;
    p.shape = c.shape;
    p.volume.size = c.size;
    EXPECT_EQ(pieceLook(p), c.look) << c.size.x << "x" << c.size.y << "x" << c.size.z;
  }
}

}  // namespace
}  // namespace levels
