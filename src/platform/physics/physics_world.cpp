/*
 * Owns the bodies and triggers of a Bullet dynamics world, steps it and answers contact and ray
 * queries. Each step empties the event lists, advances Bullet, then lets the tracker refill them
 * from the new contacts, so the lists describe one step. Queries get from Bullet's objects back to
 * bodies and triggers through the user pointer, whose type is known only after checking the user
 * index.
 */
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/precise_ray.h"

namespace sp {

namespace {

// Adds the engine's rotation freezes, which are about each body's own axes: Bullet's angular
// factor only knows world axes, so the frozen spin is projected out before positions integrate.
class LockingWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // Runs after the solver, so spin that contacts added about a frozen axis is removed too, and
  // before the base call turns velocity into rotation.
  void integrateTransforms(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* rb = m_nonStaticRigidBodies[i];
      if (rb->getUserIndex() == PhysicsWorld::kBodyTag)
        static_cast<PhysicsBody*>(rb->getUserPointer())->projectFrozenRotation();
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  }
};

// Collision groups: statics never meet statics, triggers only notice moving bodies.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kAll = btBroadphaseProxy::AllFilter;

// Bullet's default pools hold 4,096 contact manifolds and collision algorithms, 4 MB written
// through at start-up; a level run keeps fewer than ten pairs touching. Past the pools Bullet
// takes each one from the heap, so a pile of touching bodies still works.
constexpr int kPooledPairs = 128;

btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
  return info;
}

}  // namespace

// Members are built top to bottom and destroyed in reverse. The world takes the addresses of those
// above it, so it must stay last.
struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btGhostPairCallback ghostPairs;
  btSequentialImpulseConstraintSolver solver;
  LockingWorld world{&dispatcher, &broadphase, &solver, &config};

  Bullet() {
    // Without this callback Bullet would not fill the overlap lists of ghost objects, which
    // triggers are made of.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setGravity(btVector3(0, -9.81f, 0));
  }
};

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()), tracker_(std::make_unique<ContactTracker>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Bodies and triggers leave the Bullet world before it goes.
  triggers_.clear();
  bodies_.clear();
}

btDiscreteDynamicsWorld& PhysicsWorld::native() const { return bt_->world; }

Vec3 PhysicsWorld::gravity() const { return toGlm(bt_->world.getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
  bt_->world.setGravity(toBt(g));
  // Bullet keeps a gravity value per body as well as the world's, so each body is handed its own
  // flag again once the new world value is in place.
  for (auto& b : bodies_) b->setUseGravity(b->useGravity());
}

PhysicsBody& PhysicsWorld::createBody(const BodyDesc& desc) {
  bodies_.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, desc)));
  PhysicsBody& body = *bodies_.back();
  body.addToWorld();
  return body;
}

// Drops the body's pairs and the listed events that name it, so the lists keep no dangling
// pointer. The erase from bodies_ frees the body and must come last; the reference is dead
// afterwards.
void PhysicsWorld::destroyBody(PhysicsBody& body) {
  tracker_->forget(&body);
  std::erase_if(collisionEnters_, [&](const CollisionEnter& e) { return e.a == &body || e.b == &body; });
  std::erase_if(triggerEnters_, [&](const TriggerEnter& e) { return e.body == &body; });
  std::erase_if(bodies_, [&](const auto& b) { return b.get() == &body; });
}

PhysicsTrigger& PhysicsWorld::createTrigger(const TriggerDesc& desc) {
  triggers_.push_back(std::unique_ptr<PhysicsTrigger>(new PhysicsTrigger(*this, desc)));
  PhysicsTrigger& trigger = *triggers_.back();
  addTrigger(trigger);
  return trigger;
}

void PhysicsWorld::destroyTrigger(PhysicsTrigger& trigger) {
  tracker_->forget(&trigger);
  std::erase_if(triggerEnters_, [&](const TriggerEnter& e) { return e.trigger == &trigger; });
  std::erase_if(triggers_, [&](const auto& t) { return t.get() == &trigger; });
}

// Bullet's filter pairs two objects only when each one's mask holds the other's group. kAll has
// every bit set, so each XOR clears one: with static 2 and kinematic 4, the kinematic mask is ~6,
// which still admits dynamic bodies and triggers.
void PhysicsWorld::addBody(PhysicsBody& body) {
  btRigidBody* rb = body.native();
  switch (body.type()) {
    case BodyType::Dynamic: bt_->world.addRigidBody(rb, kGroupDynamic, kAll); break;
    case BodyType::Kinematic:
      bt_->world.addRigidBody(rb, kGroupKinematic, kAll ^ kGroupStatic ^ kGroupKinematic);
      break;
    case BodyType::Static:
      bt_->world.addRigidBody(rb, kGroupStatic, kAll ^ kGroupStatic ^ kGroupKinematic ^ kGroupTrigger);
      break;
  }
}

void PhysicsWorld::removeBody(PhysicsBody& body) {
  bt_->world.removeRigidBody(body.native());
  tracker_->forget(&body);
}

void PhysicsWorld::addTrigger(PhysicsTrigger& trigger) {
  bt_->world.addCollisionObject(trigger.native(), kGroupTrigger, kGroupDynamic | kGroupKinematic);
}

void PhysicsWorld::removeTrigger(PhysicsTrigger& trigger) {
  bt_->world.removeCollisionObject(trigger.native());
  tracker_->forget(&trigger);
}

void PhysicsWorld::step() {
  collisionEnters_.clear();
  triggerEnters_.clear();
  // With zero substeps Bullet advances by exactly the given time in one go and carries no
  // remainder into the next call.
  bt_->world.stepSimulation(kStep, 0, kStep);
  tracker_->update(bt_->world, triggers_, collisionEnters_, triggerEnters_);
}

// Gives at most one point per manifold, the deepest, by scanning the manifolds of the whole world.
std::vector<ContactPoint> PhysicsWorld::contactsOf(const PhysicsBody& body) const {
  std::vector<ContactPoint> out;
  const btCollisionObject* self = body.native();
  btDispatcher* dispatcher = bt_->world.getDispatcher();
  for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    const bool first = manifold->getBody0() == self;
    if (!first && manifold->getBody1() != self) continue;
    const btCollisionObject* other = first ? manifold->getBody1() : manifold->getBody0();
    if (other->getUserIndex() != kBodyTag) continue;  // a trigger's overlap
    int deepest = -1;
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const float d = manifold->getContactPoint(i).getDistance();
      // Distance is negative when shapes overlap, and a manifold can keep points that have
      // separated a little, hence the limit. With -0.005 and -0.02 both inside it, the second
      // wins.
      if (d <= kTouchDistance && (deepest < 0 || d < manifold->getContactPoint(deepest).getDistance())) deepest = i;
    }
    if (deepest < 0) continue;
    const btManifoldPoint& p = manifold->getContactPoint(deepest);
    // Bullet's normal points from body 1 towards body 0.
    const Vec3 n = toGlm(p.m_normalWorldOnB);
    // The normal must point towards the queried body: when that is body 1, a stored (0, 1, 0)
    // becomes (0, -1, 0).
    out.push_back({static_cast<PhysicsBody*>(other->getUserPointer()), toGlm(first ? p.getPositionWorldOnA() : p.getPositionWorldOnB()),
                   first ? n : -n});
  }
  return out;
}

namespace {

class LayerRayCallback : public PreciseRayCallback {
 public:
  LayerRayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool hitTriggers)
      : PreciseRayCallback(from, to), mask_(mask), hitTriggers_(hitTriggers) {}

  // Objects with neither tag are refused, which lets raycast treat a hit that is not a body as a
  // trigger.
  bool accept(const btCollisionObject& o) const override {
    if (o.getUserIndex() == PhysicsWorld::kBodyTag)
      return layerInMask(static_cast<const PhysicsBody*>(o.getUserPointer())->layer(), mask_);
    if (o.getUserIndex() == PhysicsWorld::kTriggerTag)
      return hitTriggers_ && layerInMask(static_cast<const PhysicsTrigger*>(o.getUserPointer())->layer(), mask_);
    return false;
  }

 private:
  uint32_t mask_;
  bool hitTriggers_;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float length, uint32_t layerMask,
                                            bool hitTriggers) const {
  const float dirLength = glm::length(direction);
  // Written as a negated comparison, the length test also turns away NaN; a near-zero direction
  // cannot be normalized.
  if (dirLength < 1e-9f || !(length > 0.0f)) return std::nullopt;
  const Vec3 dir = direction / dirLength;
  const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
  LayerRayCallback cb(from, to, layerMask, hitTriggers);
  bt_->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  RayHit hit;
  hit.point = toGlm(cb.m_hitPointWorld);
  hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
  // The fraction runs from 0 at the origin to 1 at the end, so 0.2 of a 50-unit ray gives 10,
  // whatever the length of the direction passed in.
  hit.distance = cb.m_closestHitFraction * length;
  const btCollisionObject* o = cb.m_collisionObject;
  if (o->getUserIndex() == kBodyTag) {
    hit.body = static_cast<PhysicsBody*>(o->getUserPointer());
    // A child index past the body's colliders falls back to the first one.
    hit.collider = cb.child() < hit.body->colliderCount() ? cb.child() : 0;
    hit.colliderUser = hit.body->colliderUser(hit.collider);
  } else {
    hit.trigger = static_cast<PhysicsTrigger*>(o->getUserPointer());
    hit.colliderUser = hit.trigger->user();
  }
  return hit;
}

}  // namespace sp
