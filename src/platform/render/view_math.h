#pragma once
// View and projection for the game's left-handed axes (+X right, +Y up, +Z forward). Using the
// LH forms keeps the picture unmirrored: a point on the camera's right lands on the screen's right.
#include "platform/render/render_types.h"

namespace sp {

Mat4 viewMatrix(const CameraView& camera);
Mat4 projectionMatrix(const CameraView& camera, float aspect);

// A world point in screen pixels (origin top-left, y down) as the scene is drawn in a window of
// that size (in its view, view_area.h), and its distance in front of the camera; z <= 0 means
// behind the camera.
Vec3 worldToScreen(const CameraView& camera, PixelSize screen, Vec3 world);

// Where the shadow map lies: a square in the light's view round the point shadows are shown
// about (ahead of the camera), with a margin, so that it can stay put while the camera moves and
// what was drawn into it keeps. Its centre is snapped to whole texels so that shadows don't
// shimmer when it does move.
struct ShadowArea {
  Vec3 direction{0.0f};  // the light's, normalised
  int mapSize = 0;
  float radius = 0.0f;    // shadows are shown within this many metres of the focus
  float halfSize = 0.0f;  // half the square's side, metres
  Vec3 centre{0.0f};      // in the light's view
  Mat4 viewProjection{1.0f};
  bool operator==(const ShadowArea&) const = default;
};

// The point that shadows are shown round: ahead of the camera, so most of the circle is in view.
Vec3 shadowFocus(const CameraView& camera, float radius);

// `last` while it is for the same light, map size and radius and still holds the circle of
// `radius` round the camera's focus; else a new area, placed ahead of the focus the way it went.
ShadowArea fitShadowArea(const ShadowArea& last, const CameraView& camera, Vec3 lightDirection, float radius,
                         int mapSize);

}  // namespace sp
