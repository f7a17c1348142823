#pragma once
// The rigid-body component. Its settings can be changed at any time; velocities set before the
// body exists (its first physics step) are applied when it is built. Forces need a body.
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace sp {

class PhysicsBody;

// Told when the component's Bullet body appears and before it goes (a vehicle hangs its
// wheels on it). Bodies are rebuilt when colliders come and go.
class BodyAttachment {
 public:
  virtual ~BodyAttachment() = default;
  virtual void bodyCreated(PhysicsBody& body) = 0;
  virtual void bodyRemoved(PhysicsBody& body) = 0;
};

class Rigidbody : public Component {
  SP_COMPONENT(Rigidbody)
 public:
  float mass() const { return mass_; }
  void setMass(float mass);
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  int constraints() const { return constraints_; }
  void setConstraints(int flags);
  // Local centre of mass; the colliders' centroid until one is set.
  Vec3 centerOfMass() const;
  void setCenterOfMass(Vec3 local);
  Vec3 worldCenterOfMass() const;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second
  void setAngularVelocity(Vec3 w);
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  bool isSleeping() const;
  void wakeUp();

  // The live body, built on demand; nullptr while the component is not live or has no collider.
  PhysicsBody* body();
  void addAttachment(BodyAttachment& a);
  void removeAttachment(BodyAttachment& a);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  int constraints_ = kConstraintsNone;
  std::optional<Vec3> centerOfMass_;
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  PhysicsBody* body_ = nullptr;
  std::vector<BodyAttachment*> attachments_;
};

}  // namespace sp
