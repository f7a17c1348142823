/*
 * Adds the summed shakes to the camera's local pose each frame and takes them off again.
 * ShakeSystem calls apply() on each enabled shaker, which first settles the rest pose, then
 * advances the shakes and writes rest plus offset. The pose written is remembered, so the next
 * frame can tell its own shake from a move made elsewhere.
 */
#include "platform/fx/camera_shaker.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sp {

namespace {
struct LiveShakers {
  std::vector<CameraShaker*> all;  // in the order they were enabled
};
}  // namespace

std::vector<CameraShaker*>& CameraShaker::live() { return Engine::current().local<LiveShakers>().all; }

CameraShaker* CameraShaker::instance() { return live().empty() ? nullptr : live().back(); }

// The random seed starts each shake on its own stretch of noise, so overlapping shakes do not move
// in step.
fx::Shake& CameraShaker::shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
  Engine& e = Engine::current();
  if (!e.system<ShakeSystem>()) Log::warning("CameraShaker: no ShakeSystem installed, the shake will not show");
  return shaker_.shakeOnce(magnitude, roughness, fadeIn, fadeOut, e.random().range(0.0f, 100.0f));
}

void CameraShaker::onEnable() { live().push_back(this); }

void CameraShaker::onDisable() {
  std::erase(live(), this);
  if (applied_) {
    takeRestPose();
    transform().setLocalPosition(restPosition_);
    transform().setLocalRotation(restRotation_);
    applied_ = false;
  }
}

void CameraShaker::takeRestPose() {
  const Transform& t = transform();
  const bool untouched = applied_ && t.localPosition() == shakenPosition_ && t.localRotation() == shakenRotation_;
  if (untouched) return;
  restPosition_ = t.localPosition();
  restRotation_ = t.localRotation();
}

void CameraShaker::apply(float dt) {
  Transform& t = transform();
  takeRestPose();
  shaker_.update(dt);
  // A shake that ends in this update still counts, with zero offset; the next update drops it and
  // comes here.
  if (shaker_.count() == 0) {
    if (applied_) {
      t.setLocalPosition(restPosition_);
      t.setLocalRotation(restRotation_);
      applied_ = false;
    }
    return;
  }
  // Turned by the rest rotation, so the offset runs along the camera's own axes.
  t.setLocalPosition(restPosition_ + restRotation_ * shaker_.positionOffset());
  t.setLocalRotation(restRotation_ * quatFromEuler(shaker_.rotationOffset()));
  shakenPosition_ = t.localPosition();
  shakenRotation_ = t.localRotation();
  applied_ = true;
}

void ShakeSystem::advance(Engine& engine) {
  const float dt = engine.time().deltaTime;
  // A copy, so changes to the live list do not disturb the loop.
  const std::vector<CameraShaker*> shakers = CameraShaker::live();
  for (CameraShaker* s : shakers) s->apply(dt);
}

}  // namespace sp
