#pragma once
// A trigger volume: a ghost object that reports bodies entering it and pushes nothing.
#include <memory>

#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"

class btGhostObject;

namespace sp {

class PhysicsWorld;
class PhysicsBody;

struct TriggerDesc {
  ColliderDesc collider;  // the collider's pose is relative to the trigger's object
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int layer = 0;
  const PhysicsBody* attachedTo = nullptr;  // a body that carries this trigger never enters it
};

class PhysicsTrigger {
 public:
  ~PhysicsTrigger();
  PhysicsTrigger(const PhysicsTrigger&) = delete;
  PhysicsTrigger& operator=(const PhysicsTrigger&) = delete;

  void* user() const { return user_; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  const PhysicsBody* attachedTo() const { return attachedTo_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Pose of the trigger's object.
  void setPose(Vec3 position, Quat rotation);

  btGhostObject* native() const { return ghost_.get(); }

 private:
  friend class PhysicsWorld;
  PhysicsTrigger(PhysicsWorld& world, const TriggerDesc& desc);

  PhysicsWorld& world_;
  void* user_;
  int layer_;
  const PhysicsBody* attachedTo_;
  bool enabled_ = true;
  Vec3 offset_;
  Quat offsetRotation_;
  std::unique_ptr<CollisionShape> shape_;
  std::unique_ptr<btGhostObject> ghost_;
};

}  // namespace sp
