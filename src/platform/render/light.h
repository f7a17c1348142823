#pragma once
// The scene's sun: a directional light shining along its object's forward axis. The game's
// settings switch its shadow mode; the quality level decides how well shadows are drawn.
#include "platform/core/component.h"
#include "platform/render/render_types.h"

namespace sp {

class Light : public Component {
  SP_COMPONENT(Light)
 public:
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  ShadowMode shadows = ShadowMode::Soft;
  float shadowStrength = 0.8f;
  Color ambient{0.42f, 0.45f, 0.52f, 1.0f};

  DirectionalLight data() const;
};

}  // namespace sp
