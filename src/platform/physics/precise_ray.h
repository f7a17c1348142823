#pragma once
// Closest-hit ray test that intersects boxes exactly. Bullet casts rays against boxes with an
// iterative convex cast whose error grows with the box; under a wheel on a platform a few
// hundred metres long the suspension rays start to miss. Other shapes go to Bullet's own tests.
// Internal to the physics and vehicle modules.
#include <btBulletCollisionCommon.h>

namespace sp {

class PreciseRayCallback : public btCollisionWorld::ClosestRayResultCallback {
 public:
  PreciseRayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}

  // Which objects the ray may hit.
  virtual bool accept(const btCollisionObject& object) const = 0;
  // The compound child that was hit, 0 for plain shapes.
  int child() const { return child_; }

  // Tests the object here and records the hit; tells Bullet to skip its own test.
  bool needsCollision(btBroadphaseProxy* proxy) const final;

 private:
  void testShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& at,
                 int child) const;
  void record(const btCollisionObject& object, float fraction, const btVector3& normal, int child) const;

  mutable int child_ = 0;
};

}  // namespace sp
