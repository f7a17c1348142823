#pragma once
// Where in the window the game is shown. Every shape from 4:3 to the widest takes the whole
// window (the 3D view simply sees more to the sides); a window narrower than 4:3 (a portrait
// one) shows the game in a centred 4:3 band across its width, black above and below, so that
// the 3D view and the interface on it show what a landscape 4:3 screen would.
#include "platform/core/rect_transform.h"
#include "platform/render/render_types.h"

namespace sp {

// The narrowest shape the game is shown at; a narrower window is letterboxed to it.
inline constexpr float kNarrowestAspect = 4.0f / 3.0f;

// The game's part of a window of that size, in its pixels from the top-left.
Rect viewArea(Vec2 window);

// The same in whole pixels, rows counted from the bottom as GL counts them.
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Viewport&) const = default;
};
Viewport viewport(PixelSize window);

}  // namespace sp
