/*
 * Derives world values by recursing up the parent chain on every call, and turns world-space input
 * back into local values before storing it.
 */
#include "platform/core/transform.h"

#include "platform/core/object.h"

namespace sp {

Transform* Transform::parent() const {
  Object* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position
// (1,0,0), the point (1,0,0) maps to (3,0,0).
Mat4 Transform::localMatrix() const {
  return glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(Mat4(1.0f), localScale_);
}

Mat4 Transform::localToWorld() const {
  const Transform* p = parent();
  return p ? p->localToWorld() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? Vec3(p->localToWorld() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 p) {
  const Transform* par = parent();
  // Undoes the parent's matrix, so no ancestor may have a zero scale on an axis: such a matrix has
  // no inverse.
  localPosition_ = par ? Vec3(glm::inverse(par->localToWorld()) * Vec4(p, 1.0f)) : p;
}

void Transform::setRotation(Quat q) {
  const Transform* par = parent();
  localRotation_ = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

void Transform::translate(Vec3 delta, Space space) {
  // A Self delta is turned but not scaled, so the length of the move stays in world units.
  if (space == Space::Self) delta = rotation() * delta;
  setPosition(position() + delta);
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
  const Quat r = quatFromEuler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    localRotation_ = glm::normalize(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  const Vec3 f = glm::normalize(dir);
  Vec3 r = glm::cross(worldUp, f);
  // Looking along worldUp leaves no right axis to derive, so kForward takes its place.
  if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  setRotation(glm::quat_cast(m));
}

}  // namespace sp
