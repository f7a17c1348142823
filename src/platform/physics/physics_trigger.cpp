/*
 * Wraps a Bullet ghost object placed at its owner's pose combined with the collider's offset. The
 * constructor leaves it outside the Bullet world although enabled_ starts true;
 * PhysicsWorld::createTrigger adds it straight after.
 */
#include "platform/physics/physics_trigger.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

namespace sp {

PhysicsTrigger::PhysicsTrigger(PhysicsWorld& world, const TriggerDesc& d)
    : world_(world),
      user_(d.collider.user),
      layer_(d.layer),
      attachedTo_(d.attachedTo),
      offset_(d.collider.position),
      offsetRotation_(d.collider.rotation),
      shape_(std::make_unique<CollisionShape>(d.collider.shape)),
      ghost_(std::make_unique<btGhostObject>()) {
  ghost_->setCollisionShape(shape_->native());
  ghost_->setCollisionFlags(ghost_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  ghost_->setUserPointer(this);
  ghost_->setUserIndex(PhysicsWorld::kTriggerTag);
  setPose(d.position, d.rotation);
}

PhysicsTrigger::~PhysicsTrigger() {
  // A disabled trigger has already left the world in setEnabled, so it is not removed twice.
  if (enabled_) world_.removeTrigger(*this);
}

void PhysicsTrigger::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled)
    world_.addTrigger(*this);
  else
    world_.removeTrigger(*this);
}

void PhysicsTrigger::setPose(Vec3 position, Quat rotation) {
  // The offset is applied in the object's frame, so it turns with the object.
  ghost_->setWorldTransform(toBt(position, rotation) * toBt(offset_, offsetRotation_));
}

}  // namespace sp
