/*
 * Stores only the local pose and the owner. World values are computed on demand through the
 * parents, so a parent's move shows at once in its children and no cache needs refreshing. World
 * setters convert to local before storing.
 */
#pragma once
// Position, rotation and scale of an object relative to its parent.
#include "platform/core/math.h"

namespace sp {

class Object;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  // Normalized on the way in, because the rotation is used as a unit quaternion.
  void setLocalRotation(Quat q) { localRotation_ = glm::normalize(q); }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  void setLocalEulerAngles(Vec3 degrees) { localRotation_ = quatFromEuler(degrees); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  // Multiplies the local scales along the chain axis by axis. Rotations are ignored, so the result
  // is approximate when a rotated child sits under an uneven scale.
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 localMatrix() const;
  Mat4 localToWorld() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Rotation only: unlike in transformPoint(), position and scale play no part, so the length is
  // kept.
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void lookAt(Vec3 target, Vec3 worldUp = kUp);

 private:
  Object& owner_;
  Vec3 localPosition_{0.0f};
  // Identity, with w first.
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
};

}  // namespace sp
