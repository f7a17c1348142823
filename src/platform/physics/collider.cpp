/*
 * Ties colliders to the physics system while they are enabled, and builds their shapes with the
 * scale already applied to the dimensions.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace sp {

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object and moves up, so the nearest enabled body wins
  // and disabled ones are passed over.
  for (Object* o = &object(); o; o = o->parent())
    for (Rigidbody* rb : o->getComponents<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::onEnable() { PhysicsSystem::of(Engine::current()).colliderEnabled(*this); }
void Collider::onDisable() { PhysicsSystem::of(Engine::current()).colliderDisabled(*this); }

void Collider::refresh() {
  if (!isActiveAndEnabled()) return;
  PhysicsSystem& system = PhysicsSystem::of(Engine::current());
  system.colliderDisabled(*this);
  system.colliderEnabled(*this);
}

ShapeDesc BoxCollider::shape(Vec3 scale) const { return ShapeDesc::box(glm::abs(size * scale) * 0.5f); }

ShapeDesc SphereCollider::shape(Vec3 scale) const {
  const Vec3 s = glm::abs(scale);
  // A sphere cannot stretch, so the largest axis counts: radius 0.5 at scale (1, -3, 2) gives 1.5.
  return ShapeDesc::sphere(radius * std::max({s.x, s.y, s.z}));
}

ShapeDesc CapsuleCollider::shape(Vec3 scale) const {
  const Vec3 s = glm::abs(scale);
  const int axis = std::clamp(direction, 0, 2);
  // For direction 1 and scale (2, 3, 1), the radius grows by 2 and the height by 3.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  return ShapeDesc::capsule(radius * across, height * s[axis], axis);
}

ShapeDesc MeshCollider::shape(Vec3 scale) const {
  std::vector<Vec3> points;
  points.reserve(vertices.size());
  // The sign of the scale is kept here, so a negative axis mirrors the points.
  for (Vec3 v : vertices) points.push_back(v * scale);
  if (convex) return ShapeDesc::convexHull(std::move(points));
  return ShapeDesc::triangleMesh(std::move(points), triangles);
}

}  // namespace sp
