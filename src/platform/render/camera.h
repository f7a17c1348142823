#pragma once
// A camera on an object: the object's world pose is the eye. Of the active, enabled cameras on
// display 0 the one with the highest depth renders (the first in scene order on a tie).
#include "platform/core/component.h"
#include "platform/render/render_types.h"

namespace sp {

class Camera : public Component {
  SP_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::rgb(0x314d79);
  float depth = 0.0f;
  int targetDisplay = 0;

  CameraView view() const;

  // The camera that renders this frame, or nullptr.
  static Camera* current();
  // The first active, enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();
};

}  // namespace sp
