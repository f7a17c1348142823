#pragma once
// The view's six planes, to skip what the camera cannot see: on llvmpipe every vertex of every
// item drawn is shaded and clipped on the game's own thread, whether or not it lands on a pixel.
#include <array>

#include "platform/render/render_types.h"

namespace sp {

// A box along the world's axes.
struct WorldBox {
  Vec3 centre{0.0f}, halfExtent{0.0f};
};

// The world box round a mesh's bounds lo..hi placed by `model` (rotation, scale, translation).
WorldBox worldBox(const Mat4& model, Vec3 lo, Vec3 hi);

class Frustum {
 public:
  // The planes of a view-projection matrix whose clip space is -w..w on every axis (GL's).
  explicit Frustum(const Mat4& viewProjection);

  // False only when the box lies wholly outside one plane, so that nothing in it reaches a pixel.
  bool mayShow(const WorldBox& box) const;

 private:
  std::array<Vec4, 6> planes_{};
};

}  // namespace sp
