#pragma once
// Plain value types of the physics world: body kinds, force modes, constraint flags, layers.
#include <cstdint>

namespace sp {

enum class BodyType { Dynamic, Kinematic, Static };

// How a force or torque is applied. Force and Acceleration act over the next step (and are
// cleared after it); Impulse and VelocityChange change the velocity at once. Acceleration and
// VelocityChange ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Constraint flags, combinable. Positions are frozen along world axes, rotations about the
// body's own axes.
enum RigidbodyConstraints : int {
  kConstraintsNone = 0,
  kFreezePositionX = 2,
  kFreezePositionY = 4,
  kFreezePositionZ = 8,
  kFreezeRotationX = 16,
  kFreezeRotationY = 32,
  kFreezeRotationZ = 64,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// Layers are 0..31; a mask has bit (1 << layer) set for every layer it includes.
inline constexpr int kLayerIgnoreRaycast = 2;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr uint32_t kDefaultRaycastLayers = ~(1u << kLayerIgnoreRaycast);

inline constexpr bool layerInMask(int layer, uint32_t mask) {
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

}  // namespace sp
