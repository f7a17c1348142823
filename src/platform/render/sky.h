#pragma once
// The sky of a scene: a gradient dome, the sun disc where the scene's light comes from, drifting
// clouds and the fog that far things fade into. The first active Sky is the one drawn; without
// one the camera's background colour shows and nothing is fogged.
#include "platform/core/component.h"
#include "platform/render/render_types.h"

namespace sp {

class Sky : public Component {
  SP_COMPONENT(Sky)
 public:
  SkyLook look{.enabled = true};
};

}  // namespace sp
