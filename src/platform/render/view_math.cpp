#include "platform/render/view_math.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/render/view_area.h"

namespace sp {

Mat4 viewMatrix(const CameraView& camera) {
  const Vec3 forward = camera.rotation * kForward;
  const Vec3 up = camera.rotation * kUp;
  return glm::lookAtLH(camera.position, camera.position + forward, up);
}

Mat4 projectionMatrix(const CameraView& camera, float aspect) {
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect > 0.0f ? aspect : 1.0f,
                               camera.nearPlane, camera.farPlane);
}

Vec3 worldToScreen(const CameraView& camera, PixelSize screen, Vec3 world) {
  const Viewport v = viewport(screen);
  const float aspect = v.height > 0 ? float(v.width) / float(v.height) : 1.0f;
  const Vec4 view = viewMatrix(camera) * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix(camera, aspect) * view;
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const Vec2 ndc{clip.x / w, clip.y / w};
  const float top = float(screen.height - v.y - v.height);
  return {float(v.x) + (ndc.x * 0.5f + 0.5f) * float(v.width), top + (0.5f - ndc.y * 0.5f) * float(v.height), view.z};
}

Vec3 shadowFocus(const CameraView& camera, float radius) {
  return camera.position + (camera.rotation * kForward) * (radius * 0.6f);
}

ShadowArea fitShadowArea(const ShadowArea& last, const CameraView& camera, Vec3 lightDirection, float radius,
                         int mapSize) {
  // The map reaches this share of the radius past the shown circle: the camera can go that far
  // before the area moves and the static casters are drawn again.
  constexpr float kMargin = 0.35f;
  // Casters up to this far towards the light from the area still cast into it.
  constexpr float kCasterReach = 150.0f;
  const Vec3 dir = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : -kUp;
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  const Mat4 lightView = glm::lookAtLH(Vec3(0.0f), dir, up);
  const Vec3 focus = Vec3(lightView * Vec4(shadowFocus(camera, radius), 1.0f));
  const float margin = radius * kMargin;
  const bool same = last.mapSize == mapSize && last.direction == dir && last.radius == radius;
  // Along the light the map reaches twice as far past the circle: depth range is cheap.
  const Vec3 drift = focus - last.centre;
  const float off = std::max({std::abs(drift.x), std::abs(drift.y), std::abs(drift.z) * 0.5f});
  if (same && off <= margin) return last;

  ShadowArea area;
  area.direction = dir;
  area.mapSize = mapSize;
  area.radius = radius;
  area.halfSize = radius + margin;
  // Ahead of the focus along the way it went, so a steady drive goes twice as far before the next move.
  area.centre = same ? focus + drift * (0.75f * margin / off) : focus;
  const float texel = 2.0f * area.halfSize / float(std::max(mapSize, 1));
  area.centre.x = std::floor(area.centre.x / texel) * texel;
  area.centre.y = std::floor(area.centre.y / texel) * texel;
  const Vec3 c = area.centre;
  const float h = area.halfSize;
  area.viewProjection = glm::orthoLH_NO(c.x - h, c.x + h, c.y - h, c.y + h, c.z - h - margin - kCasterReach,
                                        c.z + h + margin) *
                        lightView;
  return area;
}

}  // namespace sp
