/*
 * Scales by the tighter axis, so the reference resolution fits the view area whole; dividing the
 * area by that scale gives the canvas size.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

namespace sp {

float Canvas::scaleFactor(Vec2 window) const {
  const Rect area = viewArea(window);
  if (area.width <= 0 || area.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  return std::min(area.width / referenceResolution.x, area.height / referenceResolution.y);
}

Vec2 Canvas::size(Vec2 window) const {
  const Rect area = viewArea(window);
  return Vec2{area.width, area.height} / scaleFactor(window);
}

}  // namespace sp
