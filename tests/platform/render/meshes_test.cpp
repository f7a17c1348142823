/*
 * Checks the generated primitive meshes by their geometry alone, without a renderer. A table gives
 * each shape a maker, an expected triangle count and an interior point, and one parameterised test
 * walks the index list in threes, checking winding, normals and size. Two separate tests cover the
 * wedge's slope direction and how addTriangle picks its winding.
 */
#include "platform/render/meshes.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace sp {
namespace {

struct MeshCase {
  std::string name;
  std::function<MeshData()> make;
  // Counts follow from the tessellation: makeSphere(6, 4) has 6 * 4 quads of two triangles, less
  // one per segment at each pole, so 48 - 12 = 36.
  size_t triangles;
  Vec3 inside{0.0f};  // a point inside the (convex) shape
};

class GeneratedMesh : public ::testing::TestWithParam<MeshCase> {};

// Every face must point away from the centre (the shapes are convex), or back-face culling
// would show the inside of the mesh.
TEST_P(GeneratedMesh, FacesPointOutwardAndFitTheUnitCube) {
  const MeshData m = GetParam().make();
  ASSERT_EQ(m.indices.size() % 3, 0u);
  EXPECT_EQ(m.indices.size() / 3, GetParam().triangles);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    ASSERT_LT(m.indices[t + 2], m.vertices.size());
    const Vertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    const Vec3 centroid = (a.position + b.position + c.position) / 3.0f - GetParam().inside;
    // A flat mesh has no interior to point away from, so the plane is only required to face up.
    if (GetParam().name != "plane") {
      EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t / 3 << " faces inward";
      EXPECT_GT(glm::dot(a.normal, centroid), 0.0f) << "normal of triangle " << t / 3 << " points inward";
    } else {
      EXPECT_GT(face.y, 0.0f);
    }
    for (const Vertex* v : {&a, &b, &c}) {
      EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
      for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(v->position[k]), 0.5f + 1e-5f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Meshes, GeneratedMesh,
                         ::testing::Values(MeshCase{"box", makeBox, 12}, MeshCase{"wedge", makeWedge, 8, {0.0f, -0.25f, 0.25f}},
                                           MeshCase{"cylinder", [] { return makeCylinder(8); }, 8 * 4},
                                           MeshCase{"plane", makePlane, 2},
                                           MeshCase{"sphere", [] { return makeSphere(6, 4); }, 6 * 2 * 4 - 2 * 6}),
                         CaseName());

TEST(Meshes, WedgeRisesTowardsForward) {
  const MeshData m = makeWedge();
  // Starts below the cube's floor of -0.5, so a wedge with no vertex at negative z fails instead
  // of passing.
  float highestFrontY = -1.0f;
  for (const Vertex& v : m.vertices)
    if (v.position.z < 0.0f) highestFrontY = std::max(highestFrontY, v.position.y);
  EXPECT_FLOAT_EQ(highestFrontY, -0.5f);  // the front edge lies on the ground
}

TEST(Meshes, AddTriangleWindsToTheGivenSide) {
  MeshData m;
  addTriangle(m, {{0, 0, 0}}, {{1, 0, 0}}, {{0, 0, 1}}, kUp);
  // The same triangle in the opposite order: the first order's cross product is (0, -1, 0), so
  // only that one has to be flipped to face up.
  addTriangle(m, {{0, 0, 0}}, {{0, 0, 1}}, {{1, 0, 0}}, kUp);
  for (size_t t = 0; t < 6; t += 3) {
    const Vec3 n = glm::cross(m.vertices[t + 1].position - m.vertices[t].position,
                              m.vertices[t + 2].position - m.vertices[t].position);
    EXPECT_GT(n.y, 0.0f);
  }
}

}  // namespace
}  // namespace sp
