/*
 * Builds the camera and shadow matrices and projects world points to pixels. The view looks down
 * +Z, so view-space z is the distance ahead of the camera, and clip depth runs from -1 to 1 as
 * OpenGL expects.
 */
#include "platform/render/view_math.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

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
  const float aspect = screen.height > 0 ? float(screen.width) / float(screen.height) : 1.0f;
  const Vec4 view = viewMatrix(camera) * Vec4(world, 1.0f);
  const Vec4 clip = projectionMatrix(camera, aspect) * view;
  // Keeps the division finite for a point level with the eye.
  const float w = clip.w != 0.0f ? clip.w : 1e-6f;
  const Vec2 ndc{clip.x / w, clip.y / w};
  // On an 800x600 screen ndc (0, 0) lands at (400, 300), and ndc y = 1 at pixel row 0.
  return {(ndc.x * 0.5f + 0.5f) * float(screen.width), (0.5f - ndc.y * 0.5f) * float(screen.height),
          view.z};
}

Mat4 shadowViewProjection(const CameraView& camera, Vec3 lightDirection, float radius, int mapSize) {
  // Casters up to this far towards the light from the covered sphere still cast into it.
  constexpr float kCasterReach = 150.0f;
  const Vec3 dir = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : -kUp;
  // lookAt needs an up that is not parallel to the direction, so a nearly vertical light uses
  // forward.
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  const Mat4 lightView = glm::lookAtLH(Vec3(0.0f), dir, up);
  const Vec3 centre = camera.position + (camera.rotation * kForward) * (radius * 0.6f);
  Vec3 c = Vec3(lightView * Vec4(centre, 1.0f));
  const float texel = 2.0f * radius / float(std::max(mapSize, 1));
  // With radius 64 and 1024 texels a texel is 0.125 m, so 3.30 snaps to 3.25.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const Mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - radius - kCasterReach,
                                    c.z + radius);
  return proj * lightView;
}

}  // namespace sp
