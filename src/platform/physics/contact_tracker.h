#pragma once
// Remembers which bodies touch and which colliders are inside which triggers, step to step, so
// that a contact or an entry is reported once when it begins. Internal to PhysicsWorld.
#include <memory>
#include <vector>

#include "platform/physics/physics_events.h"

class btDiscreteDynamicsWorld;

namespace sp {

class PhysicsTrigger;

class ContactTracker {
 public:
  // Reads the narrowphase results of the step just taken and appends what began.
  void update(btDiscreteDynamicsWorld& world, const std::vector<std::unique_ptr<PhysicsTrigger>>& triggers,
              std::vector<CollisionEnter>& collisions, std::vector<TriggerEnter>& entries);
  // A body or trigger that leaves the world leaves every pair with it; coming back is a new entry.
  void forget(const void* bodyOrTrigger);

 private:
  struct Pair {
    const void* a;
    const void* b;
    int collider;  // for trigger pairs: the body's collider; 0 for body pairs
    auto operator<=>(const Pair&) const = default;
  };
  static bool contains(const std::vector<Pair>& sorted, const Pair& p);
  void scanCollisions(btDiscreteDynamicsWorld& world, std::vector<CollisionEnter>& out);
  void scanTriggers(btDiscreteDynamicsWorld& world, const std::vector<std::unique_ptr<PhysicsTrigger>>& triggers,
                    std::vector<TriggerEnter>& out);

  std::vector<Pair> touching_;  // sorted
  std::vector<Pair> inside_;    // sorted
  std::vector<Pair> scratch_;
};

}  // namespace sp
