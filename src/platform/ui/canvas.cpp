#include "platform/ui/canvas.h"

#include <algorithm>

namespace sp {

Rect canvasArea(Vec2 window) {
  if (window.x <= 0 || window.y <= 0) return {0, 0, window.x, window.y};
  if (window.x >= window.y * kNarrowestAspect) return {0, 0, window.x, window.y};
  const float h = window.x / kNarrowestAspect;
  return {0, (window.y - h) * 0.5f, window.x, h};
}

float Canvas::scaleFactor(Vec2 window) const {
  const Rect area = canvasArea(window);
  if (area.width <= 0 || area.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  return std::min(area.width / referenceResolution.x, area.height / referenceResolution.y);
}

Vec2 Canvas::size(Vec2 window) const {
  const Rect area = canvasArea(window);
  return Vec2{area.width, area.height} / scaleFactor(window);
}

}  // namespace sp
