/*
 * Packs the component's fields and its object's current forward axis into the DirectionalLight
 * that the render system draws with.
 */
#include "platform/render/light.h"

#include "platform/core/object.h"

namespace sp {

DirectionalLight Light::data() const {
  DirectionalLight d;
  d.direction = transform().forward();
  d.color = color;
  d.intensity = intensity;
  d.shadows = shadows;
  d.shadowStrength = shadowStrength;
  d.ambient = ambient;
  return d;
}

}  // namespace sp
