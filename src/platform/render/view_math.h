#pragma once
// View and projection for the game's left-handed axes (+X right, +Y up, +Z forward). Using the
// LH forms keeps the picture unmirrored: a point on the camera's right lands on the screen's right.
#include "platform/render/render_types.h"

namespace sp {

Mat4 viewMatrix(const CameraView& camera);
Mat4 projectionMatrix(const CameraView& camera, float aspect);

// A world point in screen pixels (origin top-left, y down) and its distance in front of the
// camera; z <= 0 means behind the camera.
Vec3 worldToScreen(const CameraView& camera, PixelSize screen, Vec3 world);

// The light's view-projection for a shadow map of mapSize texels covering a sphere of `radius`
// metres ahead of the camera. The centre is snapped to whole texels so that shadows don't
// shimmer as the camera moves.
Mat4 shadowViewProjection(const CameraView& camera, Vec3 lightDirection, float radius, int mapSize);

}  // namespace sp
