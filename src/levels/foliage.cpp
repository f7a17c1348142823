#include "levels/foliage.h"

#include <cmath>

#include "platform/render/meshes.h"

using sp::MeshData;
using sp::Vec3;
using sp::Vertex;

namespace levels {
namespace {

// A sphere whose radius swells and dips with direction, so no two sides of a crown are alike.
MeshData lumpy() {
  MeshData m = sp::makeSphere(6, 4);
  for (Vertex& v : m.vertices) {
    const Vec3 d = glm::length(v.position) > 1e-6f ? glm::normalize(v.position) : sp::kUp;
    const float swell = 1.0f + 0.12f * std::sin(d.x * 7.0f + d.y * 3.0f) * std::cos(d.z * 6.0f - d.y * 2.0f);
    v.position = d * 0.5f * swell;
    v.normal = glm::normalize(d + sp::kUp * 0.25f);  // lit a little from above, as foliage is
  }
  return m;
}

// Two cones, one above the other, each wider at its foot than the one above.
MeshData conifer() {
  constexpr int kSides = 7;
  MeshData m;
  const float tiers[2][3] = {{-0.5f, 0.25f, 0.5f}, {-0.05f, 0.5f, 0.36f}};  // foot, tip, radius
  for (const auto& t : tiers) {
    const Vec3 tip{0.0f, t[1], 0.0f};
    for (int i = 0; i < kSides; ++i) {
      const float a0 = 6.2832f * float(i) / kSides, a1 = 6.2832f * float(i + 1) / kSides;
      const Vec3 p0{std::cos(a0) * t[2], t[0], std::sin(a0) * t[2]}, p1{std::cos(a1) * t[2], t[0], std::sin(a1) * t[2]};
      const Vec3 mid = glm::normalize(Vec3(std::cos((a0 + a1) / 2), 0.6f, std::sin((a0 + a1) / 2)));
      const Vec3 n0 = glm::normalize(Vec3(std::cos(a0), 0.6f, std::sin(a0)));
      const Vec3 n1 = glm::normalize(Vec3(std::cos(a1), 0.6f, std::sin(a1)));
      sp::addTriangle(m, {p0, n0, {}}, {p1, n1, {}}, {tip, mid, {}}, mid);
      sp::addTriangle(m, {p0, -sp::kUp, {}}, {p1, -sp::kUp, {}}, {{0.0f, t[0], 0.0f}, -sp::kUp, {}}, -sp::kUp);
    }
  }
  return m;
}

}  // namespace

const std::shared_ptr<const MeshData>& crownMesh() {
  static const auto mesh = std::make_shared<const MeshData>(lumpy());
  return mesh;
}

const std::shared_ptr<const MeshData>& coniferMesh() {
  static const auto mesh = std::make_shared<const MeshData>(conifer());
  return mesh;
}

const std::shared_ptr<const MeshData>& trunkMesh() {
  static const auto mesh = std::make_shared<const MeshData>(sp::makeCylinder(5));
  return mesh;
}

}  // namespace levels
