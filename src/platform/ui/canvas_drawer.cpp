/*
 * Turns the flattened interface nodes into 2D draw commands. The node loop relies on parents
 * coming before their children, since each node starts from the paint stored for its parent and
 * then colours its own components with the result. Commands are appended back to front, so the
 * letterbox bars and the toast come last. Picture and gradient textures are cached between calls
 * and belong to one renderer, so both caches start over when another is passed.
 */
#include "platform/ui/canvas_drawer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/media/image.h"
#include "platform/render/fonts.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/toast.h"
#include "platform/ui/widgets.h"

namespace sp {
namespace {

ScreenRect screenRect(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Reference pixels to screen pixels for lengths (corner radii, rims, font sizes).
float lengthScale(const UiNode& n) { return std::min(std::abs(n.placement.scale.x), std::abs(n.placement.scale.y)); }

Color mix(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Rounds each channel to 8 bits with red in the top byte: {1, 0.5, 0, 1} becomes 0xFF8000FF.
// Clamping first keeps a value from spilling into the next channel.
uint32_t packColor(Color c) {
  const auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

// Converts the sprite's texel rectangle to 0..1 coordinates: x 128 and width 64 in a 256-wide
// texture give 0.5 and 0.25. Without a sprite or texture size it falls back to the whole picture.
ScreenRect spriteUv(const Sprite& s) {
  const Texture& t = *s.texture;
  if (s.width <= 0 || s.height <= 0 || t.width <= 0 || t.height <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
  return {static_cast<float>(s.x) / w, static_cast<float>(s.y) / h, static_cast<float>(s.width) / w,
          static_cast<float>(s.height) / h};
}

ImageFill fillOf(const Image& img) {
  switch (img.fillMethod) {
    case Image::FillMethod::Horizontal: return {FillMethod::Horizontal, img.fillAmount, 0, true};
    case Image::FillMethod::Vertical: return {FillMethod::Vertical, img.fillAmount, 0, true};
    case Image::FillMethod::Radial360: return {FillMethod::Radial360, img.fillAmount, 2, true};
  }
  return {};
}

// The part of r that a linear fill shows.
ScreenRect linearPart(const ScreenRect& r, const Image& img) {
  const float t = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (img.fillMethod == Image::FillMethod::Horizontal) return {r.x, r.y, r.width * t, r.height};
  return {r.x, r.bottom() - r.height * t, r.width, r.height * t};
}

void textAlign(TextAnchor a, TextStyle& s) {
  // Relies on TextAnchor listing its values row by row, left to right from the top: 5 gives column
  // 2 (right) and row 1 (middle).
  const int i = static_cast<int>(a);
  s.align = i % 3 == 0 ? TextAlign::Left : i % 3 == 1 ? TextAlign::Centre : TextAlign::Right;
  s.valign = i / 3 == 0 ? TextVAlign::Top : i / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
}

}  // namespace

void CanvasDrawer::draw(const std::vector<UiNode>& nodes, Vec2 screen, DrawList2D& list, Fonts& fonts,
                        Renderer& renderer, double now) {
  if (renderer_ != &renderer) {  // ids of another renderer mean nothing here
    textures_.clear();
    gradients_.clear();
    renderer_ = &renderer;
  }
  // Tints follow the tree: a pressed or disabled button colours everything inside it.
  std::vector<Paint> paints(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    Paint p;
    if (n.parent >= 0) p = paints[static_cast<size_t>(n.parent)];
    // Alpha is set afresh from the node, while the tint's rgb keeps multiplying down the tree.
    p.tint.a = n.alpha;
    if (auto* b = n.object->getComponent<Button>(); b && b->enabled()) {
      if (!(b->interactable && n.interactable)) p.tint = mix(p.tint, b->disabledTint);
      else if (b->pressed()) p.tint = mix(p.tint, b->pressedTint);
    }
    // Stored even when the node itself is invisible, because its children read it by index.
    paints[i] = p;
    if (p.tint.a > 0.0f) drawNode(n, p, list, fonts, renderer);
  }
  drawBars(screen, list);
  drawToast(screen, list, fonts, now);
  releaseUnused(renderer);
}

void CanvasDrawer::drawNode(const UiNode& node, const Paint& paint, DrawList2D& list, Fonts& fonts,
                            Renderer& renderer) {
  // Components sharing an object stack in this order, so a text lands on top of its object's image
  // or slider.
  const Object& o = *node.object;
  if (auto* img = o.getComponent<Image>(); img && img->enabled()) drawImage(*img, node, paint, list, renderer);
  if (auto* raw = o.getComponent<RawImage>(); raw && raw->enabled()) {
    const TextureId id = raw->texture ? textureFor(raw->texture, renderer) : TextureId{};
    list.image(screenRect(node.placement.windowRect()), id, paint.apply(raw->color));
  }
  if (auto* s = o.getComponent<Slider>(); s && s->enabled()) drawSlider(*s, node, paint, list);
  if (auto* t = o.getComponent<Text>(); t && t->enabled() && !t->text.empty()) drawText(*t, node, paint, list, fonts);
}

void CanvasDrawer::drawImage(const Image& img, const UiNode& node, const Paint& paint, DrawList2D& list,
                             Renderer& renderer) {
  const ScreenRect r = screenRect(node.placement.windowRect());
  const float k = lengthScale(node);
  // Capped at half the shorter side: a radius of 50 on a 200x60 box becomes 30, which gives round
  // ends.
  const float radius = std::min(img.cornerRadius * k, std::min(r.width, r.height) * 0.5f);
  // The y offset is negated because the shadow offset counts upwards while window y grows
  // downwards.
  if (img.shadow) {
    // Three widening layers make a soft edge.
    const Vec2 off{img.shadowOffset.x * node.placement.scale.x, -img.shadowOffset.y * node.placement.scale.y};
    const Color c = paint.apply(*img.shadow);
    // The layers grow by 0, 3 and 6 reference pixels a side, and the radius grows with them so the
    // corners stay concentric.
    for (int i = 0; i < 3; ++i) {
      const float grow = static_cast<float>(i) * 3.0f * k;
      const ScreenRect s{r.x + off.x - grow, r.y + off.y - grow, r.width + 2 * grow, r.height + 2 * grow};
      list.roundedRect(s, radius + grow, {c.r, c.g, c.b, c.a * (i == 0 ? 0.5f : 0.25f)});
    }
  }
  if (img.sprite && img.sprite->texture) {
    const TextureId id = textureFor(img.sprite->texture, renderer);
    const ScreenRect uv = spriteUv(*img.sprite);
    const Color tint = paint.apply(img.color);
    if (img.filled) list.filledImage(r, id, tint, fillOf(img), uv);
    else if (radius > 0.0f) list.roundedImage(r, radius, id, tint, uv);
    else list.image(r, id, tint, uv);
  } else {
    drawBox(img, r, radius, k, paint, list, renderer);
  }
}

void CanvasDrawer::drawBox(const Image& img, const ScreenRect& r, float radius, float scale, const Paint& paint,
                           DrawList2D& list, Renderer& renderer) {
  const Color c = paint.apply(img.color);
  ScreenRect area = r;
  if (img.filled) {
    if (img.fillMethod == Image::FillMethod::Radial360) {
      const ImageFill fill = fillOf(img);
      // When the radius is within half a pixel of half the shorter side, the box counts as round
      // and the sweep is cut from a disc. Either way the gradient and outline are skipped.
      if (radius >= std::min(r.width, r.height) * 0.5f - 0.5f) list.radialFill(r.centre(), radius, c, fill);
      else list.filledImage(r, {}, c, fill);
      return;
    }
    area = linearPart(r, img);
    if (area.width <= 0.0f || area.height <= 0.0f) return;
  }
  // Capped again for the visible part: a 200x60 box filled to 0.1 is only 20 wide, so a radius of
  // 30 drops to 10.
  const float rad = std::min(radius, std::min(area.width, area.height) * 0.5f);
  if (img.gradientBottom) {
    // The texture is built from the untinted colours and the tint is applied when drawing, so
    // pressing or fading a button reuses the same texture.
    const TextureId g = gradientFor(img.color, *img.gradientBottom, renderer);
    // Samples just the rows behind the visible part, so a partial fill reveals the gradient
    // instead of squashing it: a vertical fill of 0.25 takes v from 0.75 to 1.
    const ScreenRect uv = {0, (area.y - r.y) / std::max(r.height, 1.0f), 1, area.height / std::max(r.height, 1.0f)};
    list.roundedImage(area, rad, g, paint.tint, uv);
  } else if (c.a > 0.0f) {
    if (rad > 0.0f) list.roundedRect(area, rad, c);
    else list.rect(area, c);
  }
  // Stands outside the alpha test above, so a box with a transparent face still gets its rim, at
  // least one pixel wide.
  if (img.outline && img.outlineWidth > 0.0f)
    list.roundedRect(area, rad, paint.apply(*img.outline), std::max(img.outlineWidth * scale, 1.0f));
}

void CanvasDrawer::drawText(const Text& text, const UiNode& node, const Paint& paint, DrawList2D& list, Fonts& fonts) {
  const ScreenRect box = screenRect(node.placement.windowRect());
  TextStyle style;
  if (!fontFor(fonts, text.bold, style.font)) return;
  style.size = text.fontSize * lengthScale(node);
  style.wrap = text.wrap;
  textAlign(text.alignment, style);
  if (style.size < 1.0f) return;
  if (!text.wrap) {  // a line wider than its box is drawn smaller rather than spilling out
    const float w = fonts.measureWidth(style.font, style.size, text.text, 2.0f * box.width);
    if (w > box.width && w > 0.0f) style.size *= std::max(box.width / w, 0.5f);
  }
  if (text.shadow) {
    style.color = paint.apply(*text.shadow);
    const ScreenRect s{box.x + text.shadowOffset.x * node.placement.scale.x,
                       box.y - text.shadowOffset.y * node.placement.scale.y, box.width, box.height};
    fonts.draw(list, style, s, text.text);
  }
  style.color = paint.apply(text.color);
  fonts.draw(list, style, box, text.text);
}

void CanvasDrawer::drawSlider(const Slider& slider, const UiNode& node, const Paint& paint, DrawList2D& list) {
  const ScreenRect r = screenRect(node.placement.windowRect());
  const float radius = std::min(r.width, r.height) * 0.5f;
  const Color bg = slider.background;
  list.roundedRect(r, radius, paint.apply(bg));
  // A faint rim keeps a dark track visible on a dark screen.
  list.roundedRect(r, radius, paint.apply({bg.r + (1 - bg.r) * 0.3f, bg.g + (1 - bg.g) * 0.3f, bg.b + (1 - bg.b) * 0.3f, bg.a}),
                   std::max(1.5f, r.height * 0.06f));
  const float t = std::clamp(slider.normalized(), 0.0f, 1.0f);
  if (t <= 0.0f) return;
  // The fill keeps its round ends: it starts as a circle and grows to the full track.
  const float inset = std::max(2.0f, r.height * 0.12f);
  const ScreenRect inner{r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
  const float h = inner.height;
  // With an inner track of 200x20, a value of 0.5 gives 20 + 180 * 0.5 = 110 pixels.
  const ScreenRect fill{inner.x, inner.y, h + (inner.width - h) * t, h};
  list.roundedRect(fill, h * 0.5f, paint.apply(slider.fill));
  list.roundedRect({fill.x + h * 0.25f, fill.y + h * 0.12f, std::max(fill.width - h * 0.5f, 0.0f), h * 0.3f}, h * 0.15f,
                   paint.apply(Color{1, 1, 1, 0.22f}));
}

void CanvasDrawer::drawBars(Vec2 screen, DrawList2D& list) {
  // Outside a letterboxed interface: what waits above or below it stays hidden there.
  const Rect area = viewArea(screen);
  // Bars are needed only when the band starts below the window's top edge. A band 675 high centred
  // in a 1600 window starts at 462.5 and leaves 462.5 for each bar.
  if (area.y <= 0.0f) return;
  const Color black{0, 0, 0, 1};
  list.rect({0, 0, screen.x, area.y}, black);
  list.rect({0, area.y + area.height, screen.x, screen.y - area.y - area.height}, black);
}

void CanvasDrawer::drawToast(Vec2 screen, DrawList2D& list, Fonts& fonts, double now) {
  const ToastMessage* toast = Toast::current(now);
  if (!toast) return;
  // Fades in quickly and out over the last part of its time.
  const float age = static_cast<float>(now - toast->shownAt);
  // The lower of two ramps wins: 0.075 s after showing gives 0.5, and so does 0.2 s before the
  // end.
  const float alpha = std::clamp(std::min(age / 0.15f, (Toast::kShortSeconds - age) / 0.4f), 0.0f, 1.0f);
  if (alpha <= 0.0f) return;
  // A temporary canvas supplies the default 1920x1080 reference, so the toast scales like canvases
  // that keep it.
  Canvas reference;
  const float k = reference.scaleFactor(screen);
  const Rect area = viewArea(screen);
  TextStyle style;
  if (!fontFor(fonts, false, style.font)) return;
  style.size = 40.0f * k;
  style.align = TextAlign::Centre;
  style.valign = TextVAlign::Middle;
  style.color = {1, 1, 1, alpha};
  const float w = std::min(fonts.measureWidth(style.font, style.size, toast->text) + 96.0f * k, area.width * 0.9f);
  const float h = 84.0f * k;
  const ScreenRect pill{area.x + (area.width - w) * 0.5f, area.y + area.height - 150.0f * k - h, w, h};
  list.roundedRect(pill, h * 0.5f, {0.04f, 0.06f, 0.12f, 0.86f * alpha});
  list.roundedRect(pill, h * 0.5f, {1, 1, 1, 0.18f * alpha}, 2.0f * k);
  fonts.draw(list, style, pill, toast->text);
}

// Callers must stop on false, as font is then not set. Only std::runtime_error is caught; other
// exceptions leave draw().
bool CanvasDrawer::fontFor(Fonts& fonts, bool bold, FontId& font) {
  // Without the font files the interface still draws its shapes; the reason is logged once.
  try {
    font = fonts.defaultFont(bold);
    return true;
  } catch (const std::runtime_error& e) {
    if (!fontMissingLogged_) Log::error(std::string("Interface text can't be drawn: ") + e.what());
    fontMissingLogged_ = true;
    return false;
  }
}

TextureId CanvasDrawer::textureFor(const std::shared_ptr<Texture>& texture, Renderer& renderer) {
  return textureIn(renderer, textures_, texture, {});
}

TextureId CanvasDrawer::gradientFor(Color top, Color bottom, Renderer& renderer) {
  // Colours that round to the same eight bits a channel share one texture.
  const auto key = std::make_tuple(packColor(top), packColor(bottom));
  if (auto it = gradients_.find(key); it != gradients_.end()) return it->second;
  // A column of the blend, stretched by the sampler; 64 rows are smooth at any button size.
  constexpr int kRows = 64;
  std::vector<uint8_t> px(kRows * 2 * 4);
  for (int y = 0; y < kRows; ++y) {
    // Dividing by kRows - 1 makes row 0 exactly the top colour and row 63 exactly the bottom one.
    const float t = static_cast<float>(y) / (kRows - 1);
    const float c[4] = {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                        top.a + (bottom.a - top.a) * t};
    for (int x = 0; x < 2; ++x)
      for (int i = 0; i < 4; ++i)
        px[static_cast<size_t>((y * 2 + x) * 4 + i)] = static_cast<uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255));
  }
  const TextureId id = renderer.createTexture(2, kRows, px);
  gradients_[key] = id;
  return id;
}

// Considers uploaded pictures only; gradient textures stay for reuse until the renderer changes.
void CanvasDrawer::releaseUnused(Renderer& renderer) { releaseGone(renderer, textures_); }

}  // namespace sp
