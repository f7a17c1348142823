#include "levels/level_builder.h"

#include <gtest/gtest.h>

#include "platform/render/instanced_mesh_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace levels {
namespace {

class LevelBuilder : public sp::test::EngineTest {};

// The shadow cache keeps what is marked static: a hurdle or a spinning decoration marked so would
// leave its shadow behind as it moves (the renderer would catch it, at the cost of a remake).
TEST_F(LevelBuilder, OnlyWhatNothingMovesIsMarkedStatic) {
  const auto levels = loadLevels();
  for (int n : {1, 8, 15}) {
    ASSERT_TRUE(levels[size_t(n - 1)]) << n;
    const Level& level = *levels[size_t(n - 1)];
    sp::Scene& s = scene();
    sp::Object& root = buildLevel(s.createObject("Levels"), level, n, sp::Prefab{});
    for (const char* part : {"Pieces", "Scenery"}) {
      for (auto* look : root.find(part)->getComponentsInChildren<sp::MeshRenderer>(true)) EXPECT_TRUE(look->isStatic) << n;
      for (auto* looks : root.find(part)->getComponentsInChildren<sp::InstancedMeshRenderer>(true))
        EXPECT_TRUE(looks->isStatic) << n;
    }
    // Every hurdle, and what moves with it (a crusher's rod).
    const auto hurdles = root.find("Hurdles")->getComponentsInChildren<sp::MeshRenderer>(true);
    EXPECT_GE(hurdles.size(), level.hurdles.size());
    for (auto* look : hurdles) EXPECT_FALSE(look->isStatic) << n;
    for (size_t i = 0; i < level.decorations.size(); ++i) {
      const sp::Object* d = root.find("Decorations")->child(i);
      for (auto* look : d->getComponentsInChildren<sp::MeshRenderer>(true))
        EXPECT_EQ(look->isStatic, !level.decorations[i].spin) << n << " decoration " << i;
    }
    sp::Object& parking = buildParkingPoint(s.createObject("Parking"), level, n);
    EXPECT_TRUE(parking.find("Spot")->getComponent<sp::MeshRenderer>()->isStatic);
  }
}

}  // namespace
}  // namespace levels
