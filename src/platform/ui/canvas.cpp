#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace sp {

float Canvas::scaleFactor(Vec2 window) const {
  if (window.x <= 0 || window.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1.0f;
  // Blending in log space keeps the scale symmetric: a window twice as wide and half as tall
  // as the reference keeps scale 1 at match 0.5.
  const float logW = std::log2(window.x / referenceResolution.x);
  const float logH = std::log2(window.y / referenceResolution.y);
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logW + (logH - logW) * m);
}

Vec2 Canvas::size(Vec2 window) const { return window / scaleFactor(window); }

}  // namespace sp
