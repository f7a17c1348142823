/*
 * Fits the game's area into the window and converts it to GL's bottom-up pixels.
 */
#include "platform/render/view_area.h"

#include <cmath>

namespace sp {

Rect viewArea(Vec2 window) {
  if (window.x <= 0 || window.y <= 0) return {0, 0, window.x, window.y};
  if (window.x >= window.y * kNarrowestAspect) return {0, 0, window.x, window.y};
  const float h = window.x / kNarrowestAspect;
  return {0, (window.y - h) * 0.5f, window.x, h};
}

Viewport viewport(PixelSize window) {
  const Rect area = viewArea({float(window.width), float(window.height)});
  // The edges are rounded, not the height: 600x1000 gives rows 275 to 725, a height of 450.
  const int top = int(std::lround(area.y)), bottom = int(std::lround(area.y + area.height));
  return {0, window.height - bottom, window.width, bottom - top};
}

}  // namespace sp
