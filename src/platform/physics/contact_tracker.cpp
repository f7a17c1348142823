/*
 * Compares the contacts of the step just taken with those remembered from the step before and
 * reports the pairs that are new. Each scan gathers the current pairs in scratch_, appends an
 * event for a pair missing from the remembered set, then sorts scratch_ and swaps it in as the new
 * set. The two scans share scratch_, so they must run one after the other. A pair that is no
 * longer found drops out with the swap, and so counts as new when it returns.
 */
#include "platform/physics/contact_tracker.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_trigger.h"
#include "platform/physics/physics_world.h"

namespace sp {

namespace {

constexpr float kTouchDistance = PhysicsWorld::kTouchDistance;

PhysicsBody* bodyOf(const btCollisionObject* o) {
  // The tag is tested before the cast, since the user pointer of an object without it may point to
  // another type.
  return o->getUserIndex() == PhysicsWorld::kBodyTag ? static_cast<PhysicsBody*>(o->getUserPointer()) : nullptr;
}

// Compound children report their index on the contact point; single shapes report triangle or
// part numbers, which all belong to collider 0.
int colliderIndex(const PhysicsBody& body, int reported) {
  // With two colliders a reported 1 stays 1, while -1 or triangle 57 becomes 0.
  return reported >= 0 && reported < body.colliderCount() ? reported : 0;
}

}  // namespace

bool ContactTracker::contains(const std::vector<Pair>& sorted, const Pair& p) {
  // Works on the remembered sets, which are sorted by the same ordering. scratch_ is unsorted
  // while it fills, hence the linear finds in the scans.
  return std::binary_search(sorted.begin(), sorted.end(), p);
}

void ContactTracker::update(btDiscreteDynamicsWorld& world,
                            const std::vector<std::unique_ptr<PhysicsTrigger>>& triggers,
                            std::vector<CollisionEnter>& collisions, std::vector<TriggerEnter>& entries) {
  scanCollisions(world, collisions);
  scanTriggers(world, triggers, entries);
}

void ContactTracker::scanCollisions(btDiscreteDynamicsWorld& world, std::vector<CollisionEnter>& out) {
  scratch_.clear();
  btDispatcher* dispatcher = world.getDispatcher();
  for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    PhysicsBody* a = bodyOf(manifold->getBody0());
    PhysicsBody* b = bodyOf(manifold->getBody1());
    if (!a || !b) continue;  // a trigger's overlap, reported by scanTriggers
    int deepest = -1;
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const float d = manifold->getContactPoint(i).getDistance();
      // Distance is negative when the bodies overlap, so the smallest value is the deepest point.
      // Bullet also keeps points that are still apart, and those beyond the touch distance do not
      // count.
      if (d <= kTouchDistance && (deepest < 0 || d < manifold->getContactPoint(deepest).getDistance())) deepest = i;
    }
    if (deepest < 0) continue;
    // Ordering by address gives one key whichever body the manifold lists first. The event keeps
    // the manifold's own order, because the normal and the two indices belong to it.
    const Pair key = a < b ? Pair{a, b, 0} : Pair{b, a, 0};
    // Two bodies can share several manifolds, for example one per compound child; the first one
    // that touches speaks for the pair.
    if (std::find(scratch_.begin(), scratch_.end(), key) != scratch_.end()) continue;
    scratch_.push_back(key);
    if (contains(touching_, key)) continue;
    const btManifoldPoint& pt = manifold->getContactPoint(deepest);
    out.push_back({a, b, colliderIndex(*a, pt.m_index0), colliderIndex(*b, pt.m_index1),
                   toGlm(pt.getPositionWorldOnB()), toGlm(pt.m_normalWorldOnB)});
  }
  std::sort(scratch_.begin(), scratch_.end());
  touching_.swap(scratch_);
}

void ContactTracker::scanTriggers(btDiscreteDynamicsWorld& world,
                                  const std::vector<std::unique_ptr<PhysicsTrigger>>& triggers,
                                  std::vector<TriggerEnter>& out) {
  scratch_.clear();
  btOverlappingPairCache* cache = world.getPairCache();
  btManifoldArray manifolds;
  for (const auto& trigger : triggers) {
    // A disabled trigger adds no pairs, so whatever is still inside when it is enabled again is
    // reported anew.
    if (!trigger->enabled()) continue;
    btGhostObject* ghost = trigger->native();
    for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
      btCollisionObject* other = ghost->getOverlappingObject(i);
      PhysicsBody* body = bodyOf(other);
      if (!body || body == trigger->attachedTo()) continue;
      // The ghost's list holds overlaps of bounding boxes only. The pair's algorithm has the exact
      // contacts, and without one there is nothing to read yet.
      btBroadphasePair* pair = cache->findPair(ghost->getBroadphaseHandle(), other->getBroadphaseHandle());
      if (!pair || !pair->m_algorithm) continue;
      manifolds.resize(0);
      pair->m_algorithm->getAllContactManifolds(manifolds);
      for (int m = 0; m < manifolds.size(); ++m) {
        const btPersistentManifold* manifold = manifolds[m];
        // Either object may come first in the manifold, and the collider index must be taken from
        // the body's side.
        const bool bodyFirst = manifold->getBody0() == other;
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
          const btManifoldPoint& pt = manifold->getContactPoint(c);
          if (pt.getDistance() > 0.0f) continue;
          // The collider is part of the key, so a body with two colliders inside gives two
          // entries, while several contact points of one collider give one.
          const Pair key{trigger.get(), body, colliderIndex(*body, bodyFirst ? pt.m_index0 : pt.m_index1)};
          if (std::find(scratch_.begin(), scratch_.end(), key) != scratch_.end()) continue;
          scratch_.push_back(key);
          if (!contains(inside_, key)) out.push_back({trigger.get(), body, key.collider});
        }
      }
    }
  }
  std::sort(scratch_.begin(), scratch_.end());
  inside_.swap(scratch_);
}

void ContactTracker::forget(const void* who) {
  // Addresses are compared and never followed. Erasing keeps the order of the rest, so both sets
  // stay sorted for contains().
  auto involves = [who](const Pair& p) { return p.a == who || p.b == who; };
  std::erase_if(touching_, involves);
  std::erase_if(inside_, involves);
}

}  // namespace sp
