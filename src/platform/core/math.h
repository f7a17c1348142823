#pragma once
// Math types and the one coordinate convention of the whole game.
//
// World and local axes: +X is right, +Y is up, +Z is forward (a left-handed view, as mobile game
// content is usually authored). The math itself is glm's; only the camera projection flips
// handedness (see render/), so a positive rotation about +Y turns forward (+Z) towards right (+X).
#define GLM_FORCE_RADIANS
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace sp {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

// Euler angles in degrees, applied in the order Z, then X, then Y (roll, pitch, yaw).
Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(Quat q);

// Smallest angle in degrees between two rotations' forward vectors, 0..180.
float angleBetween(Vec3 a, Vec3 b);

// An angle in degrees brought into -180..180.
float wrapAngle(float degrees);

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  static Color rgb(unsigned hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
  }
  bool operator==(const Color&) const = default;
};

}  // namespace sp
