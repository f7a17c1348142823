#pragma once
// Joins the physics world to the scene: builds bodies for Rigidbody and Collider components,
// moves kinematic and static bodies after their objects, steps the world once per fixed step,
// writes dynamic bodies back to their objects and delivers trigger and collision entries.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/draw_poses.h"
#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"

namespace sp {

class Collider;
class Engine;
class Object;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Object* object = nullptr;        // the collider's object
  Rigidbody* rigidbody = nullptr;  // the body it belongs to, if any
  std::string tag;                 // the collider object's tag
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

class PhysicsSystem : public System {
 public:
  // The engine's physics system, added on first use.
  static PhysicsSystem& of(Engine& engine);

  PhysicsSystem();
  ~PhysicsSystem() override;

  PhysicsWorld& world() { return world_; }

  void physicsStep(Engine& engine, float dt) override;
  void afterPhysicsStep(Engine& engine) override;
  void sceneUnloaded(Scene& scene) override;

  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                    bool hitTriggers = true);
  struct Contact {
    Object* other = nullptr;  // the other body's object
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // from the other towards this body
  };
  // Where the rigid body touches other bodies after the last step; none when it has no body.
  std::vector<Contact> contactsOf(const Rigidbody& rb) const;

  // Builds the bodies of components that became live since the last step.
  void build();

  // From the components.
  void colliderEnabled(Collider& c);
  void colliderDisabled(Collider& c);
  void rigidbodyEnabled(Rigidbody& rb);
  void rigidbodyDisabled(Rigidbody& rb);

 private:
  struct StaticEntry {
    Collider* collider;
    PhysicsBody* body;
    Pose synced;
  };
  struct TriggerEntry {
    Collider* collider;
    PhysicsTrigger* trigger;
    Pose synced;
  };
  struct BodyEntry {
    Rigidbody* rigidbody;
    std::vector<Collider*> colliders;
    Pose synced;
  };

  static Pose poseOf(const Object& o);
  void buildStatic(Collider& c);
  void buildTrigger(Collider& c);
  void buildRigidbody(Rigidbody& rb);
  void retireRigidbody(Rigidbody& rb, bool keepEntry);
  void retire(PhysicsBody* body);
  void freeRetired();
  void syncIn();
  void writeBack();
  BodyEntry* entryOf(const Rigidbody& rb);

  PhysicsWorld world_;
  std::vector<Collider*> pendingColliders_;
  std::vector<Rigidbody*> pendingBodies_;
  std::vector<StaticEntry> statics_;
  std::vector<TriggerEntry> triggers_;
  std::vector<BodyEntry> bodies_;
  std::vector<PhysicsBody*> retiredBodies_;
  std::vector<std::pair<Object*, Pose>> drawnFrom_;  // dynamic bodies' poses as a step begins
  std::vector<PhysicsTrigger*> retiredTriggers_;
};

// The scene-side physics queries, on the current engine.
struct Physics {
  static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e6f,
                                           uint32_t layerMask = kDefaultRaycastLayers);
  static Vec3 gravity();
  static void setGravity(Vec3 g);
};

}  // namespace sp
