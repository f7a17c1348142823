/*
 * Turns a view-projection matrix into six inward-facing planes and rejects boxes wholly behind one
 * of them.
 */
#include "platform/render/frustum.h"

#include <glm/glm.hpp>

namespace sp {

Frustum::Frustum(const Mat4& m) {
  const glm::mat4 t = glm::transpose(m);  // rows of m
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool Frustum::mayShow(const WorldBox& box) const {
  for (const Vec4& p : planes_) {
    const Vec3 n(p);
    // The second dot is the box's reach along n. Every term scales with n's length, so the planes
    // need no normalising.
    if (glm::dot(n, box.centre) + glm::dot(glm::abs(n), box.halfExtent) + p.w < 0.0f) return false;
  }
  return true;
}

WorldBox worldBox(const Mat4& model, Vec3 lo, Vec3 hi) {
  const glm::mat3 a(glm::abs(Vec3(model[0])), glm::abs(Vec3(model[1])), glm::abs(Vec3(model[2])));
  return {Vec3(model * Vec4((lo + hi) * 0.5f, 1.0f)), a * ((hi - lo) * 0.5f)};
}

}  // namespace sp
