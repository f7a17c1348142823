#pragma once
// Collider components. A collider under a Rigidbody (on its object or a child without a body
// of its own) is part of that body; any other collider is static, and follows its object if a
// script or tween moves it. Trigger colliders push nothing and report entries.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"

namespace sp {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center{0.0f};  // in the object's frame, before scale
  float friction = 0.6f;

  // The live Rigidbody this collider is part of: on its object or the nearest ancestor.
  Rigidbody* attachedRigidbody() const;
  // The shape at the object's scale; center and size are scaled by the caller's scale.
  virtual ShapeDesc shape(Vec3 scale) const = 0;
  // Call after changing isTrigger, center or the size fields of a live collider.
  void refresh();

 protected:
  void onEnable() override;
  void onDisable() override;
};

class BoxCollider : public Collider {
  SP_COMPONENT(BoxCollider)
 public:
  Vec3 size{1.0f};  // full edge lengths
  ShapeDesc shape(Vec3 scale) const override;
};

class SphereCollider : public Collider {
  SP_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  ShapeDesc shape(Vec3 scale) const override;
};

class CapsuleCollider : public Collider {
  SP_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;
  float height = 2.0f;  // caps included
  int direction = 1;    // 0 = x, 1 = y, 2 = z
  ShapeDesc shape(Vec3 scale) const override;
};

// A mesh collider: convex hull of the vertices, or (not convex) the triangles themselves, which
// only static and kinematic bodies may use: ramps, curved track pieces.
class MeshCollider : public Collider {
  SP_COMPONENT(MeshCollider)
 public:
  std::vector<Vec3> vertices;
  std::vector<uint32_t> triangles;  // three indices per triangle
  bool convex = false;
  ShapeDesc shape(Vec3 scale) const override;
};

}  // namespace sp
