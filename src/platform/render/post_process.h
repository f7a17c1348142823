#pragma once
// Bloom and lens distortion for the camera on the same object, while this component is enabled.
#include "platform/core/component.h"
#include "platform/render/render_types.h"

namespace sp {

class PostProcess : public Component {
  SP_COMPONENT(PostProcess)
 public:
  // The look; `enabled` inside is ignored, the component's own enabled flag decides.
  PostEffects effects;
};

}  // namespace sp
