/*
 * Builds plain shape descriptions and turns each one into a Bullet shape. A factory sets the kind
 * and that kind's fields and leaves the rest at their defaults; volume() and the CollisionShape
 * constructor then switch on the kind to pick the fields they read. Bad hull or mesh input is
 * rejected in the constructor, not in the factories, so a description can exist that cannot be
 * built. A triangle mesh is read by Bullet in place, so its arrays live in MeshData beside the
 * shape.
 */
#include "platform/physics/collider_shape.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "platform/physics/bullet_math.h"

namespace sp {

ShapeDesc ShapeDesc::box(Vec3 halfExtents) {
  ShapeDesc d;
  d.kind = Kind::Box;
  d.halfExtents = halfExtents;
  return d;
}

ShapeDesc ShapeDesc::sphere(float radius) {
  ShapeDesc d;
  d.kind = Kind::Sphere;
  d.radius = radius;
  return d;
}

ShapeDesc ShapeDesc::capsule(float radius, float height, int direction) {
  ShapeDesc d;
  d.kind = Kind::Capsule;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

ShapeDesc ShapeDesc::convexHull(std::vector<Vec3> points) {
  ShapeDesc d;
  d.kind = Kind::ConvexHull;
  d.points = std::move(points);
  return d;
}

ShapeDesc ShapeDesc::triangleMesh(std::vector<Vec3> points, std::vector<uint32_t> indices) {
  ShapeDesc d;
  d.kind = Kind::TriangleMesh;
  d.points = std::move(points);
  d.indices = std::move(indices);
  return d;
}

float ShapeDesc::volume() const {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (kind) {
    case Kind::Box: return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case Kind::Sphere: return 4.0f / 3.0f * pi * radius * radius * radius;
    case Kind::Capsule: {
      // Height includes both caps, so radius 0.5 and height 2 leave a cylinder of 1 and a volume
      // of about 1.31. A height under two radii clamps to 0 and gives the volume of a sphere.
      const float cylinder = std::max(0.0f, height - 2.0f * radius);
      return pi * radius * radius * (cylinder + 4.0f / 3.0f * radius);
    }
    case Kind::ConvexHull:
    case Kind::TriangleMesh: {
      // Point shapes are weighed by their bounding box, which is at least as large as the real
      // solid: a corner tetrahedron with unit edges counts as 1, not 1/6.
      if (points.empty()) return 0.0f;
      Vec3 lo = points.front(), hi = points.front();
      for (Vec3 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      const Vec3 size = hi - lo;
      return size.x * size.y * size.z;
    }
  }
  return 0.0f;
}

// The array holds raw pointers into the two vectors, so neither may grow or shrink once the mesh
// part is added.
struct CollisionShape::MeshData {
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};

CollisionShape::CollisionShape(const ShapeDesc& d) {
  switch (d.kind) {
    case ShapeDesc::Kind::Box:
      shape_ = std::make_unique<btBoxShape>(toBt(glm::abs(d.halfExtents)));
      break;
    case ShapeDesc::Kind::Sphere:
      shape_ = std::make_unique<btSphereShape>(std::abs(d.radius));
      break;
    case ShapeDesc::Kind::Capsule: {
      const float r = std::abs(d.radius);
      // Bullet's capsule height is the distance between the cap centres, so the caps are taken
      // off: 2 with radius 0.5 becomes 1.
      const float cylinder = std::max(0.0f, d.height - 2.0f * r);
      if (d.direction == 0)
        shape_ = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (d.direction == 2)
        shape_ = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        shape_ = std::make_unique<btCapsuleShape>(r, cylinder);
      break;
    }
    case ShapeDesc::Kind::ConvexHull: {
      if (d.points.empty()) throw std::invalid_argument("convex hull without points");
      auto hull = std::make_unique<btConvexHullShape>();
      // Passing false puts off the bounds update, which recalcLocalAabb() then does once for all
      // points.
      for (Vec3 p : d.points) hull->addPoint(toBt(p), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
      shape_ = std::move(hull);
      break;
    }
    case ShapeDesc::Kind::TriangleMesh: {
      // Checked before anything is built, because Bullet follows the indices without a range check
      // of its own.
      if (d.indices.empty() || d.indices.size() % 3 != 0)
        throw std::invalid_argument("triangle mesh needs three indices per triangle");
      for (uint32_t i : d.indices)
        if (i >= d.points.size()) throw std::invalid_argument("triangle mesh index out of range");
      mesh_ = std::make_unique<MeshData>();
      for (Vec3 p : d.points) mesh_->vertices.push_back(toBt(p));
      mesh_->indices.assign(d.indices.begin(), d.indices.end());
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(mesh_->indices.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(int);
      part.m_numVertices = static_cast<int>(mesh_->vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->vertices.data());
      // The stride is that of a whole btVector3, which has a fourth padding component after x, y
      // and z.
      part.m_vertexStride = sizeof(btVector3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      mesh_->array.addIndexedMesh(part, PHY_INTEGER);
      // The constructor builds the triangle tree at once, so the array must be complete by now.
      shape_ = std::make_unique<btBvhTriangleMeshShape>(&mesh_->array, true);
      concave_ = true;
      break;
    }
  }
}

// Defined here, where MeshData and btCollisionShape are complete types. Members go in reverse
// order of declaration, so the shape is destroyed before the arrays it points into.
CollisionShape::~CollisionShape() = default;

}  // namespace sp
