#pragma once
// A rigid body of the physics world: dynamic, kinematic or static, with one or more colliders.
// Poses are the pose of the body's object; the centre of mass is an offset from that origin.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics_types.h"

class btRigidBody;
class btCompoundShape;
class btDefaultMotionState;

namespace sp {

class PhysicsWorld;

struct BodyDesc {
  BodyType type = BodyType::Static;
  float mass = 1.0f;
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<ColliderDesc> colliders;  // at least one
  int layer = 0;
  void* user = nullptr;                 // the scene side's rigid body (or collider owner)
  float drag = 0.0f;                    // linear drag per second, v *= 1 / (1 + drag * dt)
  float angularDrag = 0.05f;
  std::optional<Vec3> centerOfMass;     // local; the colliders' volume centroid when absent
  int constraints = kConstraintsNone;
  bool useGravity = true;
  float friction = 0.6f;
  float restitution = 0.0f;
};

class PhysicsBody {
 public:
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  BodyType type() const { return type_; }
  // Switches between dynamic and kinematic; static bodies stay static.
  void setKinematic(bool kinematic);

  void* user() const { return user_; }
  int colliderCount() const { return static_cast<int>(colliderUsers_.size()); }
  void* colliderUser(int index) const;
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  // In the world and simulated. A disabled body keeps its state and takes no part in steps.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  Vec3 position() const;
  Quat rotation() const;
  // Teleports, any type; velocities of a kinematic body are not affected by the jump.
  void setPose(Vec3 position, Quat rotation);
  // Moves a kinematic (or moved static) body to this pose over the next step, so it pushes what
  // it meets; a dynamic body is teleported.
  void movePose(Vec3 position, Quat rotation);

  float mass() const { return mass_; }
  void setMass(float mass);
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(Vec3 w);

  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);

  Vec3 centerOfMass() const { return com_; }  // local
  void setCenterOfMass(Vec3 local);
  Vec3 worldCenterOfMass() const;

  int constraints() const { return constraints_; }
  void setConstraints(int flags);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);

  bool isSleeping() const;
  void wakeUp();

  btRigidBody* native() const { return body_.get(); }

  // Zeroes spin about the frozen local axes; the world calls it before positions integrate.
  void projectFrozenRotation();

 private:
  friend class PhysicsWorld;
  PhysicsBody(PhysicsWorld& world, const BodyDesc& desc);
  void applyDamping();
  void applyMassProps();
  void applyLinearFactor();
  void addToWorld();
  void removeFromWorld();
  void promoteToMoving();
  void setComOffsets();

  PhysicsWorld& world_;
  BodyType type_;
  void* user_;
  int layer_;
  float mass_;
  float drag_;
  float angularDrag_;
  int constraints_;
  bool useGravity_;
  bool enabled_ = true;
  bool inWorld_ = false;
  bool moving_ = false;  // a static body that has been moved, simulated as kinematic since
  Vec3 com_{0.0f};
  // Body frame relative to the object frame: the centre of mass for compound bodies, the single
  // collider's pose for plain static ones.
  Vec3 frameOffset_{0.0f};
  Quat frameRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  struct LocalPose {
    Vec3 position;
    Quat rotation;
  };
  std::vector<LocalPose> colliderPoses_;
  std::vector<void*> colliderUsers_;
  std::vector<std::unique_ptr<CollisionShape>> shapes_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::unique_ptr<btRigidBody> body_;
};

}  // namespace sp
