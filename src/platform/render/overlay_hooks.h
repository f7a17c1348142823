#pragma once
// What is drawn over the 3D frame: the interface (and any debug overlay) registers a drawer
// here; the render pass calls drawAll once a frame after the 3D scene, then hands the list to
// Renderer::drawOverlay. Drawers run by ascending order, then by registration.
#include <functional>

#include "platform/render/draw_list_2d.h"
#include "platform/render/render_types.h"

namespace sp {

class Fonts;
class Renderer;

class OverlayHooks {
 public:
  using Drawer = std::function<void(DrawList2D& list, Fonts& fonts, Renderer& renderer, PixelSize screen)>;

  // Returns a handle for remove().
  static int add(Drawer drawer, int order = 0);
  static void remove(int handle);
  static void drawAll(DrawList2D& list, Fonts& fonts, Renderer& renderer, PixelSize screen);
};

}  // namespace sp
