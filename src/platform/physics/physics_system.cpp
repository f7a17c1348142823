/*
 * Turns component changes into physics objects and carries poses and events between the scene and
 * the world. Enabling a component queues it; build() empties the queues, from the fixed step or a
 * ray cast, and sorts colliders into rigid bodies, statics and triggers. A step frees what was
 * retired, builds, copies moved objects in, steps the world and writes dynamic bodies out;
 * afterPhysicsStep then delivers the entries. Disabling takes a physics object out of the world at
 * once but defers its deletion. The synced pose in an entry tells a script's move from the step's
 * own result.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sp {

namespace {

template <class T> void eraseValue(std::vector<T*>& v, const T* value) { std::erase(v, value); }

template <class T> void pushUnique(std::vector<T*>& v, T* value) {
  if (std::find(v.begin(), v.end(), value) == v.end()) v.push_back(value);
}

// Callbacks go to the object's created components, disabled ones included, so that a callback
// can enable a component in response.
template <class Fn> void deliver(Object& to, Fn fn) {
  if (!to.activeInHierarchy()) return;
  for (Component* c : to.getComponents<Component>())
    if (c->isActiveAndEnabled() || c->started()) fn(*c);
}

}  // namespace

PhysicsSystem& PhysicsSystem::of(Engine& engine) {
  if (PhysicsSystem* s = engine.system<PhysicsSystem>()) return *s;
  auto fresh = std::make_unique<PhysicsSystem>();
  // The reference is taken before the move, which hands ownership to the engine and empties fresh.
  PhysicsSystem& ref = *fresh;
  engine.addSystem(std::move(fresh));
  return ref;
}

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

Pose PhysicsSystem::poseOf(const Object& o) { return {o.transform().position(), o.transform().rotation()}; }

// ---- components coming and going ----

void PhysicsSystem::colliderEnabled(Collider& c) { pushUnique(pendingColliders_, &c); }

// Drops the collider from the queue first, so a collider disabled before its build is not built
// later, then searches the three kinds of entry and stops at the first match.
void PhysicsSystem::colliderDisabled(Collider& c) {
  eraseValue(pendingColliders_, &c);
  for (auto it = statics_.begin(); it != statics_.end(); ++it)
    if (it->collider == &c) {
      retire(it->body);
      statics_.erase(it);
      return;
    }
  for (auto it = triggers_.begin(); it != triggers_.end(); ++it)
    if (it->collider == &c) {
      // Leaves the world now, while the trigger itself lives on until freeRetired, as with bodies.
      it->trigger->setEnabled(false);
      retiredTriggers_.push_back(it->trigger);
      triggers_.erase(it);
      return;
    }
  for (BodyEntry& e : bodies_)
    if (std::find(e.colliders.begin(), e.colliders.end(), &c) != e.colliders.end()) {
      Rigidbody& rb = *e.rigidbody;
      retireRigidbody(rb, true);  // rebuilt without it at the next build
      pushUnique(pendingBodies_, &rb);
      return;
    }
}

void PhysicsSystem::rigidbodyEnabled(Rigidbody& rb) { pushUnique(pendingBodies_, &rb); }

void PhysicsSystem::rigidbodyDisabled(Rigidbody& rb) {
  eraseValue(pendingBodies_, &rb);
  // The entry must be read before retireRigidbody(rb, false), which erases it along with its
  // collider list.
  BodyEntry* e = entryOf(rb);
  if (!e) return;
  // Colliders left behind by a body that went on its own become static.
  for (Collider* c : e->colliders)
    if (c->isActiveAndEnabled()) pushUnique(pendingColliders_, c);
  retireRigidbody(rb, false);
}

PhysicsSystem::BodyEntry* PhysicsSystem::entryOf(const Rigidbody& rb) {
  for (BodyEntry& e : bodies_)
    if (e.rigidbody == &rb) return &e;
  return nullptr;
}

void PhysicsSystem::retire(PhysicsBody* body) {
  // Out of the world at once; freed at the next step, so pointers held by events in flight
  // stay valid.
  body->setEnabled(false);
  retiredBodies_.push_back(body);
}

// Saves the velocities in the component so that a rebuilt body carries on at the same speed. With
// keepEntry the entry stays in bodies_ with an empty collider list, ready for buildRigidbody to
// fill again.
void PhysicsSystem::retireRigidbody(Rigidbody& rb, bool keepEntry) {
  if (PhysicsBody* body = rb.body_) {
    rb.velocity_ = body->velocity();
    rb.angularVelocity_ = body->angularVelocity();
    // Attachments hear of the removal while rb.body_ is still set. The loop walks a copy, so an
    // attachment may change the list from its callback.
    for (BodyAttachment* a : std::vector<BodyAttachment*>(rb.attachments_)) a->bodyRemoved(*body);
    retire(body);
    rb.body_ = nullptr;
  }
  if (Engine::exists()) Engine::current().drawPoses().forget(rb.object());
  if (keepEntry) {
    if (BodyEntry* e = entryOf(rb)) e->colliders.clear();
  } else {
    std::erase_if(bodies_, [&](const BodyEntry& e) { return e.rigidbody == &rb; });
  }
}

void PhysicsSystem::freeRetired() {
  for (PhysicsBody* b : retiredBodies_) world_.destroyBody(*b);
  for (PhysicsTrigger* t : retiredTriggers_) world_.destroyTrigger(*t);
  retiredBodies_.clear();
  retiredTriggers_.clear();
}

// ---- building ----

void PhysicsSystem::build() {
  // Rigid bodies go first: buildRigidbody takes their colliders out of the collider queue, and
  // buildTrigger reads rb->body_, which has to exist by then.
  while (!pendingBodies_.empty()) {
    Rigidbody* rb = pendingBodies_.back();
    pendingBodies_.pop_back();
    buildRigidbody(*rb);
  }
  std::vector<Collider*> pending;
  pending.swap(pendingColliders_);
  // Bodies that gained a collider after they were built. Their shape is fixed at creation here, so
  // they are retired and built anew. pushUnique makes that one rebuild per body, even when three
  // colliders were added to it together.
  std::vector<Rigidbody*> grown;
  for (Collider* c : pending) {
    // A collider that is no longer live simply leaves the queue; colliderEnabled puts it back.
    if (!c->isActiveAndEnabled()) continue;
    if (c->isTrigger) {
      buildTrigger(*c);
    } else if (Rigidbody* rb = c->attachedRigidbody()) {
      const BodyEntry* e = entryOf(*rb);
      if (!e || std::find(e->colliders.begin(), e->colliders.end(), c) == e->colliders.end()) pushUnique(grown, rb);
    } else {
      buildStatic(*c);
    }
  }
  for (Rigidbody* rb : grown) {
    retireRigidbody(*rb, true);
    buildRigidbody(*rb);
  }
}

void PhysicsSystem::buildRigidbody(Rigidbody& rb) {
  // A body may be asked for twice, by the queue and by a collider that joined it; the second
  // request ends here.
  if (!rb.isActiveAndEnabled() || rb.body_) return;
  if (!entryOf(rb)) bodies_.push_back({&rb, {}, {}});
  std::vector<Collider*> parts;
  // The attachedRigidbody test leaves out colliders further down that belong to another rigidbody.
  // Triggers are left out too, since each gets its own ghost object.
  for (Collider* c : rb.object().getComponentsInChildren<Collider>())
    if (c->isActiveAndEnabled() && !c->isTrigger && c->attachedRigidbody() == &rb) parts.push_back(c);
  for (Collider* c : parts) {
    eraseValue(pendingColliders_, c);
    // A collider that stood alone until now has a static body. It must go, or the new body would
    // collide with its own former shape.
    for (auto it = statics_.begin(); it != statics_.end(); ++it)
      if (it->collider == c) {
        retire(it->body);
        statics_.erase(it);
        break;
      }
  }
  // rb.body_ stays null and the entry stays in place; syncIn, writeBack and physicsStep all skip
  // entries without a body.
  if (parts.empty()) return;  // a body without colliders has nothing to simulate

  const Pose pose = poseOf(rb.object());
  const Quat inv = glm::inverse(pose.rotation);
  BodyDesc d;
  d.type = rb.kinematic_ ? BodyType::Kinematic : BodyType::Dynamic;
  d.mass = rb.mass_;
  d.position = pose.position;
  d.rotation = pose.rotation;
  d.layer = rb.object().layer();
  d.user = &rb.object();
  d.drag = rb.drag_;
  d.angularDrag = rb.angularDrag_;
  d.centerOfMass = rb.centerOfMass_;
  d.constraints = rb.constraints_;
  d.useGravity = rb.useGravity_;
  d.friction = parts.front()->friction;
  for (Collider* c : parts) {
    const Transform& t = c->object().transform();
    ColliderDesc cd;
    cd.shape = c->shape(t.lossyScale());
    // World offset turned back into the body's frame. With the body at (10, 0, 0) turned 90
    // degrees about Y and the collider's centre at (10, 0, -2), the offset (0, 0, -2) becomes (2,
    // 0, 0).
    cd.position = inv * (t.transformPoint(c->center) - pose.position);
    cd.rotation = inv * t.rotation();
    // The body's user pointer is its Object, a collider's user pointer is its Collider. The casts
    // in afterPhysicsStep and raycast depend on this split.
    cd.user = c;
    d.colliders.push_back(std::move(cd));
  }
  PhysicsBody* body = nullptr;
  try {
    body = &world_.createBody(d);
  } catch (const std::invalid_argument& e) {
    // A body that cannot be built is reported and left out, and the rest of the scene goes on. The
    // velocities stay in the component.
    Log::error("Physics: " + rb.object().path() + ": " + e.what());
    return;
  }
  body->setVelocity(rb.velocity_);
  body->setAngularVelocity(rb.angularVelocity_);
  rb.body_ = body;
  BodyEntry& entry = *entryOf(rb);
  entry.colliders = std::move(parts);
  // Marks the pose as already known, so the next syncIn does not take it for a move.
  entry.synced = pose;
  for (BodyAttachment* a : std::vector<BodyAttachment*>(rb.attachments_)) a->bodyCreated(*body);
}

void PhysicsSystem::buildStatic(Collider& c) {
  const Object& o = c.object();
  const Pose pose = poseOf(o);
  const Vec3 scale = o.transform().lossyScale();
  BodyDesc d;
  d.type = BodyType::Static;
  d.position = pose.position;
  d.rotation = pose.rotation;
  d.layer = o.layer();
  d.user = &c.object();
  d.friction = c.friction;
  // The object's pose carries the rotation, so the collider needs only a scaled offset: a centre
  // of (0, 1, 0) under scale (2, 3, 2) sits at (0, 3, 0).
  d.colliders.push_back({c.shape(scale), c.center * scale, Quat{1, 0, 0, 0}, &c});
  try {
    statics_.push_back({&c, &world_.createBody(d), pose});
  } catch (const std::invalid_argument& e) {
    Log::error("Physics: " + o.path() + ": " + e.what());
  }
}

void PhysicsSystem::buildTrigger(Collider& c) {
  const Object& o = c.object();
  const Pose pose = poseOf(o);
  const Vec3 scale = o.transform().lossyScale();
  TriggerDesc d;
  d.collider = {c.shape(scale), c.center * scale, Quat{1, 0, 0, 0}, &c};
  d.position = pose.position;
  d.rotation = pose.rotation;
  d.layer = o.layer();
  // Lets the trigger ignore the body that carries it; the pointer stays null when the rigidbody
  // has no body.
  if (Rigidbody* rb = c.attachedRigidbody()) d.attachedTo = rb->body_;
  try {
    triggers_.push_back({&c, &world_.createTrigger(d), pose});
  } catch (const std::invalid_argument& e) {
    Log::error("Physics: " + o.path() + ": " + e.what());
  }
}

// ---- the step ----

void PhysicsSystem::syncIn() {
  for (StaticEntry& s : statics_) {
    // Set on every step, ahead of the pose test, because a layer can change without a move.
    s.body->setLayer(s.collider->object().layer());
    const Pose p = poseOf(s.collider->object());
    if (p == s.synced) continue;
    s.body->movePose(p.position, p.rotation);
    s.synced = p;
  }
  for (TriggerEntry& t : triggers_) {
    t.trigger->setLayer(t.collider->object().layer());
    const Pose p = poseOf(t.collider->object());
    if (p == t.synced) continue;
    t.trigger->setPose(p.position, p.rotation);
    t.synced = p;
  }
  for (BodyEntry& e : bodies_) {
    PhysicsBody* body = e.rigidbody->body_;
    if (!body) continue;
    body->setLayer(e.rigidbody->object().layer());
    const Pose p = poseOf(e.rigidbody->object());
    if (p == e.synced) continue;
    // A script that moves a dynamic body's object teleports it; kinematic ones travel there.
    if (body->type() == BodyType::Kinematic)
      body->movePose(p.position, p.rotation);
    else
      body->setPose(p.position, p.rotation);
    e.synced = p;
  }
}

void PhysicsSystem::writeBack() {
  for (BodyEntry& e : bodies_) {
    PhysicsBody* body = e.rigidbody->body_;
    if (!body || body->type() != BodyType::Dynamic) continue;
    Transform& t = e.rigidbody->object().transform();
    t.setPosition(body->position());
    t.setRotation(body->rotation());
    // Read back from the transform instead of copied from the body: setting a world pose under a
    // parent can round it, and syncIn compares exactly. A small difference would look like a
    // teleport.
    e.synced = poseOf(e.rigidbody->object());
  }
}

// The world always steps by its own fixed 0.02 s, the engine's fixed step.
void PhysicsSystem::physicsStep(Engine& engine, float) {
  // The previous step's events have been delivered by now, so the objects they pointed to can go.
  // Building comes before syncIn so that new bodies take part in this step.
  freeRetired();
  build();
  syncIn();
  // Each dynamic body is drawn between where this step found it and where it leaves it.
  drawnFrom_.clear();
  for (BodyEntry& e : bodies_)
    if (e.rigidbody->body_ && e.rigidbody->body_->type() == BodyType::Dynamic)
      drawnFrom_.push_back({&e.rigidbody->object(), poseOf(e.rigidbody->object())});
  world_.step();
  writeBack();
  DrawPoses& poses = engine.drawPoses();
  for (const auto& [object, from] : drawnFrom_) poses.record(*object, from, poseOf(*object));
}

void PhysicsSystem::afterPhysicsStep(Engine&) {
  // Copies, because destroyBody and destroyTrigger erase from the world's own lists.
  const std::vector<TriggerEnter> entries = world_.triggerEnters();
  const std::vector<CollisionEnter> collisions = world_.collisionEnters();
  for (const TriggerEnter& e : entries) {
    // Tested for each entry, since an earlier callback may have disabled either one.
    if (!e.trigger->enabled() || !e.body->enabled()) continue;
    auto* zone = static_cast<Collider*>(e.trigger->user());
    auto* entering = static_cast<Collider*>(e.body->colliderUser(e.collider));
    Object& other = entering->object();
    deliver(zone->object(), [&](Component& c) { c.onTriggerEnter(other); });
  }
  for (const CollisionEnter& e : collisions) {
    // Each body's object is told about the other: a about b, then b about a. The enabled test is
    // repeated for the second side, as the first callback may have retired one of them.
    for (int side = 0; side < 2; ++side) {
      PhysicsBody* self = side == 0 ? e.a : e.b;
      PhysicsBody* other = side == 0 ? e.b : e.a;
      if (!self->enabled() || !other->enabled()) break;
      Object& otherObject = *static_cast<Object*>(other->user());
      deliver(*static_cast<Object*>(self->user()), [&](Component& c) { c.onCollisionEnter(otherObject); });
    }
  }
}

void PhysicsSystem::sceneUnloaded(Scene&) { freeRetired(); }

std::vector<PhysicsSystem::Contact> PhysicsSystem::contactsOf(const Rigidbody& rb) const {
  std::vector<Contact> out;
  if (!rb.body_) return out;
  for (const ContactPoint& c : world_.contactsOf(*rb.body_))
    if (c.other->enabled()) out.push_back({static_cast<Object*>(c.other->user()), c.point, c.normal});
  return out;
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                 bool hitTriggers) {
  // Lets a ray hit components enabled since the last step. syncIn is not run here, so an object
  // moved since then is tested where its body stands.
  build();
  const std::optional<RayHit> hit = world_.raycast(origin, direction, maxDistance, layerMask, hitTriggers);
  if (!hit || !hit->colliderUser) return std::nullopt;
  RaycastHit out;
  out.collider = static_cast<Collider*>(hit->colliderUser);
  out.object = &out.collider->object();
  out.tag = out.object->tag();
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  // A trigger hit has no body and a static's body is not in bodies_, so both leave rigidbody null.
  if (hit->body)
    for (const BodyEntry& e : bodies_)
      if (e.rigidbody->body_ == hit->body) out.rigidbody = e.rigidbody;
  return out;
}

// Leaves hitTriggers at its default of true, so trigger volumes stop this ray as well.
std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask) {
  return PhysicsSystem::of(Engine::current()).raycast(origin, direction, maxDistance, layerMask);
}

Vec3 Physics::gravity() { return PhysicsSystem::of(Engine::current()).world().gravity(); }
void Physics::setGravity(Vec3 g) { PhysicsSystem::of(Engine::current()).world().setGravity(g); }

}  // namespace sp
