/*
 * Keeps a Bullet rigid body in step with the engine's view of it. Callers work with the pose of
 * the object, while Bullet simulates a body frame; frameOffset_ and frameRotation_ convert between
 * the two, so body pose = object pose * frame. Setters store the engine's value and then push it
 * to Bullet, often through an apply method that can be run again when the type or mass changes. A
 * change of type takes the body out of the world and adds it again afterwards. The constructor
 * builds the body but does not add it to the world.
 */
#include "platform/physics/physics_body.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <stdexcept>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

namespace sp {

namespace {

// Bullet damps by (1 - d)^dt; the engine's drag divides by (1 + drag * dt) each step.
float bulletDamping(float drag) {
  // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and a step of 0.02, say, d = 1 - (1
  // / 1.02)^50, about 0.63, and each step then divides the speed by 1.02. The result stays below
  // 1, as Bullet requires.
  if (drag <= 0.0f) return 0.0f;
  const float dt = PhysicsWorld::kStep;
  return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
}

// Averages the collider centres weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 give x
// = 3.
Vec3 volumeCentroid(const std::vector<ColliderDesc>& colliders) {
  Vec3 sum{0.0f};
  float total = 0.0f;
  for (const ColliderDesc& c : colliders) {
    // The floor keeps the total above zero when shapes are flat or empty, so the division below
    // holds.
    const float v = std::max(c.shape.volume(), 1e-6f);
    Vec3 centre = c.position;
    // Hull points may lie off the collider's origin, so the middle of their bounds is used, turned
    // into the object's frame. Other kinds count as centred on their position.
    if (c.shape.kind == ShapeDesc::Kind::ConvexHull && !c.shape.points.empty()) {
      Vec3 lo = c.shape.points.front(), hi = lo;
      for (Vec3 p : c.shape.points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
      centre += c.rotation * ((lo + hi) * 0.5f);
    }
    sum += centre * v;
    total += v;
  }
  return total > 0.0f ? sum / total : Vec3{0.0f};
}

}  // namespace

// A mass of zero or less becomes 1, because Bullet takes zero mass to mean immovable; negative
// drag becomes 0.
PhysicsBody::PhysicsBody(PhysicsWorld& world, const BodyDesc& d)
    : world_(world),
      type_(d.type),
      user_(d.user),
      layer_(d.layer),
      mass_(d.mass > 0.0f ? d.mass : 1.0f),
      drag_(std::max(0.0f, d.drag)),
      angularDrag_(std::max(0.0f, d.angularDrag)),
      constraints_(d.constraints),
      useGravity_(d.useGravity) {
  if (d.colliders.empty()) throw std::invalid_argument("a body needs at least one collider");
  for (const ColliderDesc& c : d.colliders) {
    shapes_.push_back(std::make_unique<CollisionShape>(c.shape));
    if (type_ == BodyType::Dynamic && shapes_.back()->isConcave())
      throw std::invalid_argument("a dynamic body cannot use a triangle mesh collider");
    colliderPoses_.push_back({c.position, c.rotation});
    colliderUsers_.push_back(c.user);
  }

  btCollisionShape* shape = nullptr;
  // A lone static collider needs no compound: its pose becomes the body frame and its shape is
  // used directly. Such a body has no use for a centre of mass, and com_ stays zero.
  const bool plain = type_ == BodyType::Static && d.colliders.size() == 1;
  if (plain) {
    shape = shapes_.front()->native();
    frameOffset_ = colliderPoses_.front().position;
    frameRotation_ = colliderPoses_.front().rotation;
  } else {
    compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(shapes_.size()));
    // Children go in at identity and setComOffsets() places them. They are added in collider
    // order, so a child index reported by Bullet is also the collider index.
    for (size_t i = 0; i < shapes_.size(); ++i)
      compound_->addChildShape(btTransform::getIdentity(), shapes_[i]->native());
    com_ = d.centerOfMass.value_or(volumeCentroid(d.colliders));
    setComOffsets();
    shape = compound_.get();
  }

  // An unrotated object at x = 10 with its centre of mass at x = 1 starts its Bullet body at x =
  // 11.
  const btTransform start = toBt(d.position, d.rotation) * toBt(frameOffset_, frameRotation_);
  motion_ = std::make_unique<btDefaultMotionState>(start);
  // Mass starts at 0 here; applyMassProps() below sets the real mass and inertia once the
  // collision flags are in place.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, motion_.get(), shape);
  info.m_friction = d.friction;
  info.m_restitution = d.restitution;
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  body_->setUserIndex(PhysicsWorld::kBodyTag);
  if (type_ == BodyType::Kinematic) {
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setActivationState(DISABLE_DEACTIVATION);
  }
  applyMassProps();
  applyDamping();
  applyLinearFactor();
  if (type_ == BodyType::Dynamic) {
    // Fast cars on thin ramps: sweep the body when it moves more than a fraction of its size.
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const float smallest = std::min(size.x(), std::min(size.y(), size.z()));
    // With a smallest edge of 1, sweeping starts when a step moves the body more than 0.5, using a
    // sphere of radius 0.4 that is narrower than the body.
    body_->setCcdMotionThreshold(0.5f * smallest);
    body_->setCcdSweptSphereRadius(0.4f * smallest);
  }
}

// Leaves the world while body_ still exists, since members are destroyed after this runs.
PhysicsBody::~PhysicsBody() { removeFromWorld(); }

// Bullet takes the body's origin as its centre of mass, so the children are shifted the other way:
// a collider at y = 0.5 with the centre at y = 0.2 sits at 0.3. The body's transform must be set
// to match afterwards. Bounds are recomputed once, after all children have moved.
void PhysicsBody::setComOffsets() {
  frameOffset_ = com_;
  frameRotation_ = Quat{1.0f, 0.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < colliderPoses_.size(); ++i) {
    const btTransform child = toBt(colliderPoses_[i].position - com_, colliderPoses_[i].rotation);
    compound_->updateChildTransform(static_cast<int>(i), child, false);
  }
  compound_->recalculateLocalAabb();
}

void* PhysicsBody::colliderUser(int index) const {
  return index >= 0 && index < colliderCount() ? colliderUsers_[index] : nullptr;
}

void PhysicsBody::addToWorld() {
  // The flag makes adding and removing harmless to repeat, which the callers below rely on.
  if (inWorld_) return;
  world_.addBody(*this);
  inWorld_ = true;
}

void PhysicsBody::removeFromWorld() {
  if (!inWorld_) return;
  world_.removeBody(*this);
  inWorld_ = false;
}

void PhysicsBody::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  // Set before wakeUp(), which ignores a body that is not enabled.
  enabled_ = enabled;
  if (enabled) {
    addToWorld();
    wakeUp();
  } else {
    removeFromWorld();
  }
}

void PhysicsBody::setKinematic(bool kinematic) {
  if (type_ == BodyType::Static || kinematic == (type_ == BodyType::Kinematic)) return;
  const bool wasIn = inWorld_;
  removeFromWorld();
  type_ = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
  int flags = body_->getCollisionFlags();
  if (kinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  body_->setCollisionFlags(flags);
  // Forced, because setActivationState() does not change a body that is in DISABLE_DEACTIVATION.
  body_->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // Needs the new type_, and runs before the body is added again so that Bullet sees the right
  // mass and flags.
  applyMassProps();
  if (wasIn) addToWorld();
}

Vec3 PhysicsBody::position() const {
  // Undoes the body frame: object pose = body pose * inverse frame.
  const btTransform t = body_->getWorldTransform() * toBt(frameOffset_, frameRotation_).inverse();
  return toGlm(t.getOrigin());
}

Quat PhysicsBody::rotation() const {
  return glm::normalize(toGlm(body_->getWorldTransform().getRotation()) * glm::inverse(frameRotation_));
}

// All three transforms are written together. Bullet reads a kinematic body's pose from the motion
// state, so an old value there would pull it back, and it derives velocity from the interpolation
// transform, so an old value there would turn the jump into speed.
void PhysicsBody::setPose(Vec3 position, Quat rotation) {
  const btTransform t = toBt(position, rotation) * toBt(frameOffset_, frameRotation_);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  motion_->setWorldTransform(t);
  // Refreshes the bounds now, so the broadphase does not keep the old place until the next step.
  if (inWorld_) world_.native().updateSingleAabb(body_.get());
  wakeUp();
}

void PhysicsBody::movePose(Vec3 position, Quat rotation) {
  if (type_ == BodyType::Dynamic) {
    setPose(position, rotation);
    return;
  }
  if (type_ == BodyType::Static) promoteToMoving();
  // Only the motion state changes. Bullet picks it up in the next step and derives a velocity from
  // the distance: 0.1 in a step of 0.02 would push with speed 5.
  motion_->setWorldTransform(toBt(position, rotation) * toBt(frameOffset_, frameRotation_));
}

void PhysicsBody::promoteToMoving() {
  if (moving_) return;
  // Bullet sorts bodies into static and moving when they are added, so re-add it.
  const bool wasIn = inWorld_;
  removeFromWorld();
  // type_ stays Static; this flag is what stops applyMassProps() from marking the body static
  // again.
  moving_ = true;
  body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  body_->forceActivationState(DISABLE_DEACTIVATION);
  if (wasIn) addToWorld();
}

void PhysicsBody::setMass(float mass) {
  // A mass of zero or less keeps the current one. A body that is not dynamic stores the value for
  // when it becomes so.
  mass_ = mass > 0.0f ? mass : mass_;
  applyMassProps();
}

void PhysicsBody::applyMassProps() {
  if (type_ != BodyType::Dynamic) {
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    // Inertia is taken about the body's origin, so this must run again whenever the centre of mass
    // moves the children.
    body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
  }
  body_->updateInertiaTensor();
  // setMassProps marks every massless body static; only true statics may stay so, or Bullet
  // would put kinematic bodies to sleep and never move them.
  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
  if (type_ == BodyType::Static && !moving_) flags |= btCollisionObject::CF_STATIC_OBJECT;
  body_->setCollisionFlags(flags);
  // Bullet stores gravity as a force, mass times acceleration, so it is set again after the mass.
  setUseGravity(useGravity_);
}

void PhysicsBody::setUseGravity(bool use) {
  useGravity_ = use;
  int flags = body_->getFlags();
  // The flag keeps Bullet from giving the body world gravity when it is added to the world; the
  // call below sets the value in use now.
  flags = use ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY;
  body_->setFlags(flags);
  body_->setGravity(use ? world_.native().getGravity() : btVector3(0, 0, 0));
}

Vec3 PhysicsBody::velocity() const { return toGlm(body_->getLinearVelocity()); }

void PhysicsBody::setVelocity(Vec3 v) {
  if (type_ != BodyType::Dynamic) return;
  // The factor is 0 on frozen axes, so (3, 2, 0) with y frozen becomes (3, 0, 0).
  body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
  wakeUp();
}

Vec3 PhysicsBody::angularVelocity() const { return toGlm(body_->getAngularVelocity()); }

void PhysicsBody::setAngularVelocity(Vec3 w) {
  if (type_ != BodyType::Dynamic) return;
  body_->setAngularVelocity(toBt(w));
  projectFrozenRotation();
  wakeUp();
}

void PhysicsBody::addForce(Vec3 force, ForceMode mode) {
  if (type_ != BodyType::Dynamic) return;
  const btVector3 f = toBt(force);
  // Forces gather until the step integrates them, while impulses change the velocity at once.
  // Multiplying by mass cancels Bullet's division: with mass 2, an Impulse of 10 and a
  // VelocityChange of 5 both add 5 to the speed.
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
  }
  wakeUp();
}

void PhysicsBody::addRelativeForce(Vec3 localForce, ForceMode mode) { addForce(rotation() * localForce, mode); }

void PhysicsBody::addTorque(Vec3 torque, ForceMode mode) {
  if (type_ != BodyType::Dynamic) return;
  btVector3 t = toBt(torque);
  // Acceleration-style modes scale by the inertia so that the mass drops out.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
    t = body_->getInvInertiaTensorWorld().inverse() * t;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
    body_->applyTorque(t);
  else
    body_->applyTorqueImpulse(t);
  // Impulses have already changed the spin, so frozen axes are cleared here. Torques act later,
  // and the projection before integration handles them.
  if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) projectFrozenRotation();
  wakeUp();
}

void PhysicsBody::addRelativeTorque(Vec3 localTorque, ForceMode mode) { addTorque(rotation() * localTorque, mode); }

void PhysicsBody::setDrag(float drag) {
  drag_ = std::max(0.0f, drag);
  applyDamping();
}

void PhysicsBody::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  applyDamping();
}

void PhysicsBody::applyDamping() { body_->setDamping(bulletDamping(drag_), bulletDamping(angularDrag_)); }

void PhysicsBody::setCenterOfMass(Vec3 local) {
  if (!compound_) return;
  // Read before com_ changes, because both go through the frame offset. Writing the pose back with
  // the new offset keeps the object still: at x = 10, moving the centre from 1 to 2 moves the body
  // from 11 to 12.
  const Vec3 pos = position();
  const Quat rot = rotation();
  com_ = local;
  setComOffsets();
  applyMassProps();
  const btTransform t = toBt(pos, rot) * toBt(frameOffset_, frameRotation_);
  body_->setWorldTransform(t);
  body_->setInterpolationWorldTransform(t);
  motion_->setWorldTransform(t);
}

Vec3 PhysicsBody::worldCenterOfMass() const { return toGlm(body_->getCenterOfMassPosition()); }

void PhysicsBody::setConstraints(int flags) {
  // Bits outside the known freeze flags are dropped.
  constraints_ = flags & kFreezeAll;
  applyLinearFactor();
  projectFrozenRotation();
}

void PhysicsBody::applyLinearFactor() {
  body_->setLinearFactor(btVector3((constraints_ & kFreezePositionX) ? 0.0f : 1.0f,
                                   (constraints_ & kFreezePositionY) ? 0.0f : 1.0f,
                                   (constraints_ & kFreezePositionZ) ? 0.0f : 1.0f));
  // Freezing every rotation is plain in world axes; partial freezes follow the body's own
  // axes and are projected out before each integration instead.
  const bool all = (constraints_ & kFreezeRotation) == kFreezeRotation;
  body_->setAngularFactor(all ? 0.0f : 1.0f);
  // The factor limits later forces and impulses only, so speed already held along a newly frozen
  // axis is removed here.
  btVector3 v = body_->getLinearVelocity() * body_->getLinearFactor();
  body_->setLinearVelocity(v);
}

void PhysicsBody::projectFrozenRotation() {
  if ((constraints_ & kFreezeRotation) == 0 || type_ != BodyType::Dynamic) return;
  btVector3 w = body_->getAngularVelocity();
  const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
  const int flags[3] = {kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ};
  for (int axis = 0; axis < 3; ++axis) {
    if ((constraints_ & flags[axis]) == 0) continue;
    // A basis column is one of the body's own axes in world space. Subtracting the spin along it
    // leaves the rest: unrotated, (1, 2, 3) with y frozen becomes (1, 0, 3). The axes are
    // perpendicular, so their order does not matter.
    const btVector3 a = basis.getColumn(axis);
    w -= a * w.dot(a);
  }
  body_->setAngularVelocity(w);
}

// A body that merely wants to sleep still counts as awake.
bool PhysicsBody::isSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void PhysicsBody::wakeUp() {
  // Activation also resets Bullet's sleep timer. Kinematic and moved static bodies never sleep, so
  // they need no waking.
  if (type_ == BodyType::Dynamic && enabled_) body_->activate(true);
}

}  // namespace sp
