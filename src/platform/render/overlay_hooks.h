#pragma once
// Who draws the 2D interface over the 3D scene. The render system owns no interface code: the
// ui module (and anything else drawing in screen pixels) adds a hook, and each frame the hooks
// run in the order they were added, into one draw list, after the scene and before present.
// The hooks are the current engine's.
#include <functional>

#include "platform/render/draw_list_2d.h"

namespace sp {

class Fonts;
class Renderer;

class OverlayHooks {
 public:
  using Hook = std::function<void(DrawList2D& list, Fonts& fonts, Renderer& renderer, PixelSize screen)>;

  // Returns a handle (never 0) for remove().
  static int add(Hook hook);
  static void remove(int handle);
  static void run(DrawList2D& list, Fonts& fonts, Renderer& renderer, PixelSize screen);
  static size_t count();
};

}  // namespace sp
