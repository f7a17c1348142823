/*
 * Converts between Euler angles and quaternions and measures or wraps angles, taking and returning
 * degrees while the trigonometry runs in radians.
 */
#include "platform/core/math.h"

#include <cmath>

namespace sp {

Quat quatFromEuler(Vec3 d) {
  const Vec3 r = glm::radians(d);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return glm::normalize(qy * qx * qz);
}

Vec3 eulerFromQuat(Quat q) {
  // Inverse of Y * X * Z: the rotation matrix's third column is forward, second row holds sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm indexes column first, so m[2][1] is -sin(x). The clamp keeps rounding from pushing asin
  // out of its domain.
  const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, Y and Z turn about the same line, so z is set to 0 and y
    // carries both.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  Vec3 deg = glm::degrees(Vec3{x, y, z});
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0.0f) deg[i] += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

float angleBetween(Vec3 a, Vec3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la <= 0.0f || lb <= 0.0f) return 0.0f;
  const float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

float wrapAngle(float degrees) {
  // 190 becomes 370, then 10, then -170; 180 itself comes out as -180.
  float a = std::fmod(degrees + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}

}  // namespace sp
