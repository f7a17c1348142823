/*
 * Stores each setting in the component and forwards it to the Bullet-backed body while one exists,
 * so the stored copies outlast any single body. Enabling and disabling are reported to the physics
 * system of the current engine. This code never assigns body_, so a null body_ is an ordinary
 * state that every method allows for. Getters for simulated state ask the body first and fall back
 * to the stored value.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_system.h"

namespace sp {

void Rigidbody::onEnable() { PhysicsSystem::of(Engine::current()).rigidbodyEnabled(*this); }
void Rigidbody::onDisable() { PhysicsSystem::of(Engine::current()).rigidbodyDisabled(*this); }

PhysicsBody* Rigidbody::body() {
  // build() may still leave body_ null, so it is returned as found and callers must check it.
  if (!body_ && isActiveAndEnabled()) PhysicsSystem::of(Engine::current()).build();
  return body_;
}

void Rigidbody::addAttachment(BodyAttachment& a) {
  // A repeated add is ignored, so the attachment isn't told of the same body twice.
  if (std::find(attachments_.begin(), attachments_.end(), &a) != attachments_.end()) return;
  attachments_.push_back(&a);
  // A late attachment missed the body's creation, so it is told at once.
  if (body_) a.bodyCreated(*body_);
}

void Rigidbody::removeAttachment(BodyAttachment& a) {
  auto it = std::find(attachments_.begin(), attachments_.end(), &a);
  if (it == attachments_.end()) return;
  // Erased before the callback, so a second removal made from inside bodyRemoved finds nothing and
  // returns.
  attachments_.erase(it);
  if (body_) a.bodyRemoved(*body_);
}

void Rigidbody::setMass(float mass) {
  // Written as a negated test so that NaN is rejected along with zero and negatives; the old mass
  // stays.
  if (!(mass > 0.0f)) return;
  mass_ = mass;
  if (body_) body_->setMass(mass);
}

void Rigidbody::setDrag(float drag) {
  // Negative drag becomes 0. The argument order matters: with 0 first, std::max also turns NaN
  // into 0.
  drag_ = std::max(0.0f, drag);
  if (body_) body_->setDrag(drag_);
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  if (body_) body_->setAngularDrag(angularDrag_);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  if (body_) body_->setUseGravity(use);
}

void Rigidbody::setKinematic(bool kinematic) {
  kinematic_ = kinematic;
  if (body_) body_->setKinematic(kinematic);
}

void Rigidbody::setConstraints(int flags) {
  constraints_ = flags & kFreezeAll;
  if (body_) body_->setConstraints(constraints_);
}

Vec3 Rigidbody::centerOfMass() const {
  if (body_) return body_->centerOfMass();
  // The colliders' centroid isn't known without a body, so an unset centre reads as the local
  // origin.
  return centerOfMass_.value_or(Vec3{0.0f});
}

void Rigidbody::setCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  if (body_) body_->setCenterOfMass(local);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  return body_ ? body_->worldCenterOfMass() : transform().transformPoint(centerOfMass());
}

Vec3 Rigidbody::velocity() const { return body_ ? body_->velocity() : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  if (body_) body_->setVelocity(v);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? body_->angularVelocity() : angularVelocity_; }

void Rigidbody::setAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  if (body_) body_->setAngularVelocity(w);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  // Unlike a velocity, a force given without a body is dropped, not kept for later.
  if (body_) body_->addForce(force, mode);
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
  if (body_) body_->addRelativeForce(force, mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (body_) body_->addTorque(torque, mode);
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
  if (body_) body_->addRelativeTorque(torque, mode);
}

bool Rigidbody::isSleeping() const { return body_ && body_->isSleeping(); }

void Rigidbody::wakeUp() {
  if (body_) body_->wakeUp();
}

}  // namespace sp
