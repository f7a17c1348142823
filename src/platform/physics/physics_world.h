#pragma once
// The physics world: Bullet's discrete dynamics world stepped by a fixed 0.02 s, with rigid
// bodies, trigger volumes, ray casts and the begin-events of each step. Knows nothing of scene
// objects; the scene side maps bodies back through their user pointers.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/physics_trigger.h"
#include "platform/physics/physics_types.h"

class btDiscreteDynamicsWorld;

namespace sp {

class ContactTracker;

class PhysicsWorld {
 public:
  static constexpr float kStep = 0.02f;
  static constexpr int kBodyTag = 1;     // btCollisionObject user index of a PhysicsBody
  static constexpr int kTriggerTag = 2;  // ... of a PhysicsTrigger
  // Bullet keeps contact points a little before they touch; closer than this counts as touching.
  static constexpr float kTouchDistance = 0.01f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Throws std::invalid_argument for a body that cannot be built.
  PhysicsBody& createBody(const BodyDesc& desc);
  void destroyBody(PhysicsBody& body);
  PhysicsTrigger& createTrigger(const TriggerDesc& desc);
  void destroyTrigger(PhysicsTrigger& trigger);

  // One fixed step of kStep seconds; then the events below describe that step.
  void step();
  const std::vector<CollisionEnter>& collisionEnters() const { return collisionEnters_; }
  const std::vector<TriggerEnter>& triggerEnters() const { return triggerEnters_; }
  // Where the body touches other bodies after the last step, deepest point of each pair first.
  std::vector<ContactPoint> contactsOf(const PhysicsBody& body) const;

  // The closest hit along direction (need not be normalised) within length, among colliders
  // whose layer is in the mask. A ray that starts inside a collider does not hit that collider.
  std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float length,
                                uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true) const;

  btDiscreteDynamicsWorld& native() const;

 private:
  friend class PhysicsBody;
  friend class PhysicsTrigger;
  void addBody(PhysicsBody& body);
  void removeBody(PhysicsBody& body);
  void addTrigger(PhysicsTrigger& trigger);
  void removeTrigger(PhysicsTrigger& trigger);

  struct Bullet;
  std::unique_ptr<Bullet> bt_;
  std::unique_ptr<ContactTracker> tracker_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<std::unique_ptr<PhysicsTrigger>> triggers_;
  std::vector<CollisionEnter> collisionEnters_;
  std::vector<TriggerEnter> triggerEnters_;
};

}  // namespace sp
