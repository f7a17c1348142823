/*
 * Builds unit-size shapes as triangle lists with positions, normals and texture coordinates. The
 * makers give each triangle's corners and outward direction, and addTriangle settles the winding.
 * Triangles share no vertices, so faces meeting at an edge can keep their own normals and
 * coordinates.
 */
#include "platform/render/meshes.h"

#include <cmath>

namespace sp {

namespace {

constexpr float kPi = 3.14159265358979f;

uint32_t push(MeshData& mesh, Vertex v) {
  mesh.vertices.push_back(v);
  return uint32_t(mesh.vertices.size() - 1);
}

// A flat quad a-b-c-d (in order around its edge) facing `normal`.
void addQuad(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  const Vertex va{a, normal, {0, 0}}, vb{b, normal, {1, 0}}, vc{c, normal, {1, 1}}, vd{d, normal, {0, 1}};
  addTriangle(mesh, va, vb, vc, normal);
  addTriangle(mesh, va, vc, vd, normal);
}

}  // namespace

void addTriangle(MeshData& mesh, Vertex a, Vertex b, Vertex c, Vec3 outward) {
  // The cross product points to the side from which a, b, c run counter-clockwise. Corners
  // (0,0,0), (1,0,0), (0,0,1) with outward +Y give (0,-1,0), a dot of -1, so b and c swap whole,
  // taking their normals and coordinates along.
  const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
  if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
  mesh.indices.push_back(push(mesh, a));
  mesh.indices.push_back(push(mesh, b));
  mesh.indices.push_back(push(mesh, c));
}

MeshData makeBox() {
  MeshData m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vec3 n{0.0f};
      n[axis] = sign;
      Vec3 u{0.0f}, v{0.0f};
      // The next two axes modulo 3 lie in the face: for axis 2 they are 0 and 1, X and Y.
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h;
      const Vec3 c = n * h;
      addQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return m;
}

MeshData makeWedge() {
  MeshData m;
  const float h = 0.5f;
  const Vec3 fl{-h, -h, -h}, fr{h, -h, -h}, bl{-h, -h, h}, br{h, -h, h};
  const Vec3 tl{-h, h, h}, tr{h, h, h};
  addQuad(m, fl, fr, br, bl, {0, -1, 0});                          // bottom
  addQuad(m, bl, br, tr, tl, {0, 0, 1});                           // back wall
  addQuad(m, fl, fr, tr, tl, glm::normalize(Vec3{0, 1, -1}));      // slope
  addTriangle(m, {fl, {-1, 0, 0}, {0, 0}}, {bl, {-1, 0, 0}, {1, 0}}, {tl, {-1, 0, 0}, {1, 1}}, {-1, 0, 0});
  addTriangle(m, {fr, {1, 0, 0}, {0, 0}}, {br, {1, 0, 0}, {1, 0}}, {tr, {1, 0, 0}, {1, 1}}, {1, 0, 0});
  return m;
}

MeshData makeCylinder(int segments) {
  // With two segments d0 and d1 would be opposite, and their sum, normalized below for the side
  // direction, would be zero.
  if (segments < 3) segments = 3;
  MeshData m;
  const float r = 0.5f, h = 0.5f;
  const Vec3 top{0, h, 0}, bottom{0, -h, 0};
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * float(i) / float(segments);
    const float a1 = 2 * kPi * float(i + 1) / float(segments);
    const Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    // The last segment ends at u = 1 instead of wrapping to 0, which would squeeze the texture
    // backwards across it.
    const float u0 = float(i) / float(segments), u1 = float(i + 1) / float(segments);
    const Vertex s00{d0 * r + bottom, d0, {u0, 0}}, s10{d1 * r + bottom, d1, {u1, 0}};
    const Vertex s01{d0 * r + top, d0, {u0, 1}}, s11{d1 * r + top, d1, {u1, 1}};
    const Vec3 side = glm::normalize(d0 + d1);
    addTriangle(m, s00, s10, s11, side);
    addTriangle(m, s00, s11, s01, side);
    const Vec2 c0 = Vec2(d0.x, d0.z) * 0.5f + 0.5f, c1 = Vec2(d1.x, d1.z) * 0.5f + 0.5f;
    addTriangle(m, {top, kUp, {0.5f, 0.5f}}, {s01.position, kUp, c0}, {s11.position, kUp, c1}, kUp);
    addTriangle(m, {bottom, -kUp, {0.5f, 0.5f}}, {s00.position, -kUp, c0}, {s10.position, -kUp, c1}, -kUp);
  }
  return m;
}

MeshData makePlane() {
  MeshData m;
  const float h = 0.5f;
  addQuad(m, {-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, kUp);
  return m;
}

MeshData makeSphere(int segments, int rings) {
  if (segments < 3) segments = 3;
  // A single ring would be both first and last, so both tests below would skip its triangles and
  // leave the mesh empty.
  if (rings < 2) rings = 2;
  MeshData m;
  auto at = [&](int s, int r) {
    const float theta = kPi * float(r) / float(rings);  // from the north pole
    const float phi = 2 * kPi * float(s) / float(segments);
    const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    return Vertex{n * 0.5f, n, {float(s) / float(segments), 1.0f - float(r) / float(rings)}};
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const Vertex a = at(s, r), b = at(s + 1, r), c = at(s + 1, r + 1), d = at(s, r + 1);
      const Vec3 out = glm::normalize(a.normal + b.normal + c.normal + d.normal);
      // In the first ring a and b meet at the pole, in the last c and d do, so one triangle of
      // each quad there has no area and is left out. The default sphere gets 12 * (2 * 8 - 2) =
      // 168 triangles.
      if (r != 0) addTriangle(m, a, b, c, out);
      if (r != rings - 1) addTriangle(m, a, c, d, out);
    }
  }
  return m;
}

}  // namespace sp
