#pragma once
// Draws the flattened interface into the frame's 2D draw list: images (sprite or rounded box,
// gradient, rim, drop shadow, fill amount), raw images, texts, sliders, then the bars of a
// letterboxed window and the toast on top.
// Canvas-group alpha fades a subtree; a held button tints its subtree, a non-interactable one
// greys it. Pictures are uploaded to the renderer on first use and again when their version
// changes; textures whose pictures are gone are released.
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/draw_list_2d.h"
#include "platform/render/fonts.h"
#include "platform/render/resource_cache.h"
#include "platform/ui/ui_tree.h"

namespace sp {

class Renderer;
struct Texture;

class CanvasDrawer {
 public:
  void draw(const std::vector<UiNode>& nodes, Vec2 screen, DrawList2D& list, Fonts& fonts, Renderer& renderer,
            double now);

 private:
  struct Paint {
    Color tint{1, 1, 1, 1};  // rgb multiplies, a includes the canvas-group alpha
    Color apply(Color c) const { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
  };
  void drawNode(const UiNode& node, const Paint& paint, DrawList2D& list, Fonts& fonts, Renderer& renderer);
  void drawImage(const class Image& image, const UiNode& node, const Paint& paint, DrawList2D& list,
                 Renderer& renderer);
  void drawBox(const class Image& image, const ScreenRect& r, float radius, float scale, const Paint& paint,
               DrawList2D& list, Renderer& renderer);
  void drawText(const class Text& text, const UiNode& node, const Paint& paint, DrawList2D& list, Fonts& fonts);
  void drawSlider(const class Slider& slider, const UiNode& node, const Paint& paint, DrawList2D& list);
  void drawBars(Vec2 screen, DrawList2D& list);
  void drawToast(Vec2 screen, DrawList2D& list, Fonts& fonts, double now);

  bool fontFor(Fonts& fonts, bool bold, FontId& font);
  TextureId textureFor(const std::shared_ptr<Texture>& texture, Renderer& renderer);
  TextureId gradientFor(Color top, Color bottom, Renderer& renderer);
  void releaseUnused(Renderer& renderer);

  const Renderer* renderer_ = nullptr;
  UploadedTextures textures_;
  std::map<std::tuple<uint32_t, uint32_t>, TextureId> gradients_;
  bool fontMissingLogged_ = false;
};

}  // namespace sp
