#pragma once
// Collider shapes described in plain data. Sizes are final (the caller applies object scale).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

class btCollisionShape;

namespace sp {

struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, ConvexHull, TriangleMesh };
  Kind kind = Kind::Box;
  Vec3 halfExtents{0.5f};          // Box
  float radius = 0.5f;             // Sphere, Capsule
  float height = 2.0f;             // Capsule: full height, both caps included
  int direction = 1;               // Capsule axis: 0 = x, 1 = y, 2 = z
  std::vector<Vec3> points;        // ConvexHull and TriangleMesh vertices
  std::vector<uint32_t> indices;   // TriangleMesh: three per triangle

  static ShapeDesc box(Vec3 halfExtents);
  static ShapeDesc sphere(float radius);
  static ShapeDesc capsule(float radius, float height, int direction = 1);
  static ShapeDesc convexHull(std::vector<Vec3> points);
  static ShapeDesc triangleMesh(std::vector<Vec3> points, std::vector<uint32_t> indices);

  // Rough volume, used to weight colliders when a body's centre of mass is computed.
  float volume() const;
};

// One collider of a body or trigger: a shape at a pose relative to the body's object.
struct ColliderDesc {
  ShapeDesc shape;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  void* user = nullptr;  // the scene side's collider, handed back by events and ray hits
};

// A Bullet shape with the data it points into (triangle meshes keep their arrays).
class CollisionShape {
 public:
  // Throws std::invalid_argument for shapes that cannot be built (empty hull, bad indices).
  explicit CollisionShape(const ShapeDesc& desc);
  ~CollisionShape();
  CollisionShape(const CollisionShape&) = delete;
  CollisionShape& operator=(const CollisionShape&) = delete;

  btCollisionShape* native() const { return shape_.get(); }
  bool isConcave() const { return concave_; }

 private:
  struct MeshData;
  std::unique_ptr<MeshData> mesh_;
  std::unique_ptr<btCollisionShape> shape_;
  bool concave_ = false;
};

}  // namespace sp
