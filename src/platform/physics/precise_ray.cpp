/*
 * Does the narrow test of a ray cast during Bullet's broadphase walk. needsCollision tests each
 * accepted object itself and returns false, so Bullet does not test it again. Boxes get an exact
 * slab test, compounds are taken apart child by child, and other shapes go to Bullet's
 * single-object test. All paths share m_closestHitFraction, so a hit is recorded only if it is
 * nearer than the best so far.
 */
#include "platform/physics/precise_ray.h"

#include <cmath>

namespace sp {

namespace {

// Slab test in the box's frame; a ray that starts inside does not hit.
bool rayBox(const btVector3& from, const btVector3& to, const btVector3& half, float& fraction, btVector3& normal) {
  const btVector3 d = to - from;
  float enter = 0.0f, exit = 1.0f;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: either outside them for the whole length, or not limited by
    // them.
    if (std::abs(d[i]) < 1e-12f) {
      if (from[i] < -half[i] || from[i] > half[i]) return false;
      continue;
    }
    float t0 = (-half[i] - from[i]) / d[i];
    float t1 = (half[i] - from[i]) / d[i];
    float s = -1.0f;  // entering through the -half face
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1.0f;
    }
    // Along x from -5 to 5 with half size 1, d is 10, t0 is 0.4 and t1 is 0.6, so the ray enters
    // at 0.4 through the -x face. From inside, every t0 is at most 0 and axis stays -1.
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (axis < 0) return false;  // started inside
  fraction = enter;
  normal = btVector3(0, 0, 0);
  normal[axis] = sign;
  return true;
}

}  // namespace

bool PreciseRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (accept(*object)) testShape(*object, *object->getCollisionShape(), object->getWorldTransform(), 0);
  return false;
}

void PreciseRayCallback::testShape(const btCollisionObject& object, const btCollisionShape& shape,
                                   const btTransform& at, int child) const {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(shape);
    const btTransform inv = at.inverse();
    float fraction;
    btVector3 normal;
    if (rayBox(inv * m_rayFromWorld, inv * m_rayToWorld, box.getHalfExtentsWithMargin(), fraction, normal) &&
        fraction < m_closestHitFraction)
      record(object, fraction, at.getBasis() * normal, child);
    return;
  }
  if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    // The loop index becomes the reported child, which the world uses to look up the collider.
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
      testShape(object, *compound.getChildShape(i), at * compound.getChildTransform(i), i);
    return;
  }
  btCollisionWorld::ClosestRayResultCallback single(m_rayFromWorld, m_rayToWorld);
  // Starting from the best fraction makes Bullet ignore anything further away.
  single.m_closestHitFraction = m_closestHitFraction;
  btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
  from.setOrigin(m_rayFromWorld);
  to.setOrigin(m_rayToWorld);
  btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), &shape, at, single);
  if (single.hasHit() && single.m_closestHitFraction < m_closestHitFraction)
    record(object, single.m_closestHitFraction, single.m_hitNormalWorld.normalized(), child);
}

void PreciseRayCallback::record(const btCollisionObject& object, float fraction, const btVector3& normal,
                                int child) const {
  // Bullet's ray callbacks are filled through const entry points; these fields are the result.
  auto& self = const_cast<PreciseRayCallback&>(*this);
  self.m_closestHitFraction = fraction;  // also shortens the rest of the broadphase walk
  self.m_collisionObject = &object;
  self.m_hitNormalWorld = normal;
  self.m_hitPointWorld = m_rayFromWorld.lerp(m_rayToWorld, fraction);
  child_ = child;
}

}  // namespace sp
