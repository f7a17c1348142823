#pragma once
// What one physics step reports: collisions that began and trigger entries; and what a body
// touches now.
#include "platform/core/math.h"

namespace sp {

class PhysicsBody;
class PhysicsTrigger;

// Two bodies that started touching in this step. The normal points from b towards a.
struct CollisionEnter {
  PhysicsBody* a = nullptr;
  PhysicsBody* b = nullptr;
  int colliderA = 0;
  int colliderB = 0;
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
};

// A body's collider that came inside a trigger in this step.
struct TriggerEnter {
  PhysicsTrigger* trigger = nullptr;
  PhysicsBody* body = nullptr;
  int collider = 0;
};

// The closest hit of a ray. Exactly one of body and trigger is set.
struct RayHit {
  PhysicsBody* body = nullptr;
  PhysicsTrigger* trigger = nullptr;
  int collider = 0;
  void* colliderUser = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

// A point where a body touches another body now. The normal points from the other towards it.
struct ContactPoint {
  PhysicsBody* other = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
};

}  // namespace sp
