/*
 * Turns 2D drawing calls into one vertex array, one index array and a list of commands, where a
 * command covers a consecutive run of indices. Rectangles, images and circles go through
 * shapeQuad(), while lines and triangles build their own corners. Both routes pass their corners
 * through vertex(), which applies the current transform and alpha, and end in addIndices(), which
 * extends the last command or opens a new one. The clip, transform and alpha stacks hold values
 * already combined with their parents, so drawing reads only the top entry.
 */
#include "platform/render/draw_list_2d.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sp {

namespace {

constexpr float kPi = 3.14159265358979f;
// These add up to a vertex's kind: 0 is plain colour, 1 textured, 2 rounded and 3 a rounded image.
constexpr float kTextured = 1.0f, kRounded = 2.0f;

// Clamping comes first so that an out-of-range colour cannot wrap round in the byte; 0.5 becomes
// 127.5 and rounds to 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Start of a radial fill in the y-down local frame, where clockwise is increasing angle.
float radialStart(int origin) {
  switch (origin) {
    case 1: return 0.0f;        // right
    case 2: return -kPi / 2;    // top
    case 3: return kPi;         // left
    default: return kPi / 2;    // bottom
  }
}

// Packs amount, start angle, direction and outline width. Shapes without a radial fill pass {1, 0,
// 1, 0}: the full amount and no outline.
Vec4 radialExtra(const ImageFill& fill, float outline) {
  return {std::clamp(fill.amount, 0.0f, 1.0f), radialStart(fill.origin), fill.clockwise ? 1.0f : -1.0f, outline};
}

}  // namespace

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
  // Rectangles that do not overlap give a zero size, not a negative one: spans 0..10 and 20..30
  // give x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawList2D::clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  // The stacks go too, so a push left without its pop does not carry over into the next list.
  clips_.clear();
  transforms_.clear();
  alphas_.clear();
}

Vertex2D DrawList2D::vertex(Vec2 pos, Vec2 uv, Color color, Vec2 local, Vec4 shape, Vec4 extra) const {
  // Only the position is transformed; local stays in the shape's own frame. The third component is
  // dropped without a divide, so the matrix has to be affine.
  if (!transforms_.empty()) pos = Vec2(transforms_.back() * glm::vec3(pos, 1.0f));
  const float alpha = alphas_.empty() ? 1.0f : alphas_.back();
  return {pos, uv, {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a * alpha)}, local, shape, extra};
}

void DrawList2D::addIndices(std::initializer_list<uint32_t> rel, uint32_t base, TextureId texture) {
  const bool clipped = !clips_.empty();
  const ScreenRect clip = clipped ? clips_.back() : ScreenRect{};
  DrawCommand2D* cmd = commands_.empty() ? nullptr : &commands_.back();
  // Only the last command is a candidate, which keeps the drawing order. Untextured shapes fit
  // beside any texture: a rect, an image with texture 5 and another rect share one command, and an
  // image with texture 7 then opens a second.
  const bool fits = cmd && cmd->clipped == clipped && (!clipped || cmd->clip == clip) &&
                    (!texture || !cmd->texture || cmd->texture == texture);
  if (!fits) {
    commands_.push_back({texture, clipped, clip, uint32_t(indices_.size()), 0});
    cmd = &commands_.back();
  }
  // A command begun by untextured shapes takes on the first texture that joins it.
  if (texture) cmd->texture = texture;
  for (uint32_t i : rel) indices_.push_back(base + i);
  cmd->indexCount += uint32_t(rel.size());
}

// A rectangle whose corner colours run clockwise from the top left; its local frame has the
// origin at the centre, so shapes keep their size under rotation.
void DrawList2D::shapeQuad(const ScreenRect& r, const ScreenRect& uv, std::array<Color, 4> colors, float kind,
                           float radius, Vec4 extra, TextureId texture) {
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // The radius stops at half the shorter side: 50 on a 100 by 40 rectangle becomes 20.
  const Vec4 shape{hw, hh, std::clamp(radius, 0.0f, std::min(hw, hh)), kind};
  const Vec2 locals[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.right(), uv.y}, {uv.right(), uv.bottom()}, {uv.x, uv.bottom()}};
  const Vec2 centre = r.centre();
  // Taken before the corners are pushed, because the indices count from the first of them.
  const auto base = uint32_t(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(vertex(centre + locals[i], uvs[i], colors[size_t(i)], locals[i], shape, extra));
  addIndices({0, 1, 2, 0, 2, 3}, base, texture);
}

void DrawList2D::gradient(const ScreenRect& r, Color tl, Color tr, Color br, Color bl) {
  shapeQuad(r, {0, 0, 1, 1}, {tl, tr, br, bl}, 0.0f, 0, {1, 0, 1, 0}, {});
}

void DrawList2D::rect(const ScreenRect& r, Color color) { gradient(r, color, color, color, color); }

void DrawList2D::roundedImage(const ScreenRect& r, float radius, TextureId texture, Color tint, const ScreenRect& uv) {
  shapeQuad(r, uv, {tint, tint, tint, tint}, kRounded + (texture ? kTextured : 0.0f), radius, {1, 0, 1, 0}, texture);
}

void DrawList2D::roundedRect(const ScreenRect& r, float radius, Color color, float outline) {
  shapeQuad(r, {0, 0, 1, 1}, {color, color, color, color}, kRounded, radius, {1, 0, 1, std::max(0.0f, outline)}, {});
}

void DrawList2D::circle(Vec2 centre, float radius, Color color, float outline) {
  // At the full amount the fill covers the whole turn, so the origin given here does not matter.
  radialFill(centre, radius, color, ImageFill{FillMethod::Radial360, 1.0f, 0, true}, outline);
}

void DrawList2D::radialFill(Vec2 centre, float radius, Color color, const ImageFill& fill, float outline) {
  const float r = std::max(0.0f, radius);
  // A square with a corner radius of half its side is a circle: centre (50, 50) and radius 20 give
  // a 40 by 40 square at (30, 30).
  shapeQuad({centre.x - r, centre.y - r, 2 * r, 2 * r}, {0, 0, 1, 1}, {color, color, color, color}, kRounded, r,
            radialExtra(fill, std::max(0.0f, outline)), {});
}

void DrawList2D::line(Vec2 a, Vec2 b, float width, Color color) {
  const Vec2 d = b - a;
  const float len = glm::length(d);
  // A line without length has no direction, and the divisions below would be by zero.
  if (len <= 0.0f) return;
  // Half the length along the line and half the width across it. From (0, 0) to (10, 0) with width
  // 2 these are (5, 0) and (0, 1), laid out around the midpoint (5, 0).
  const Vec2 along = d / len * (len * 0.5f), across = Vec2(-d.y, d.x) / len * (width * 0.5f);
  const Vec2 mid = (a + b) * 0.5f;
  const auto base = uint32_t(vertices_.size());
  const Vec4 shape{len * 0.5f, width * 0.5f, 0, 0}, extra{1, 0, 1, 0};
  const Vec2 corners[4] = {-along - across, along - across, along + across, -along + across};
  const Vec2 locals[4] = {{-len * 0.5f, -width * 0.5f}, {len * 0.5f, -width * 0.5f}, {len * 0.5f, width * 0.5f}, {-len * 0.5f, width * 0.5f}};
  for (int i = 0; i < 4; ++i) vertices_.push_back(vertex(mid + corners[i], {0, 0}, color, locals[i], shape, extra));
  addIndices({0, 1, 2, 0, 2, 3}, base, {});
}

void DrawList2D::triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  const auto base = uint32_t(vertices_.size());
  const Vec4 shape{0, 0, 0, 0}, extra{1, 0, 1, 0};
  for (Vec2 p : {a, b, c}) vertices_.push_back(vertex(p, {0, 0}, color, {0, 0}, shape, extra));
  addIndices({0, 1, 2}, base, {});
}

void DrawList2D::image(const ScreenRect& r, TextureId texture, Color tint, const ScreenRect& uv) {
  shapeQuad(r, uv, {tint, tint, tint, tint}, texture ? kTextured : 0.0f, 0, {1, 0, 1, 0}, texture);
}

void DrawList2D::filledImage(const ScreenRect& r, TextureId texture, Color tint, const ImageFill& fill,
                             const ScreenRect& uv) {
  if (fill.method == FillMethod::Radial360) {
    // A radial fill keeps the whole quad and hands its amount and angles on in the vertices.
    shapeQuad(r, uv, {tint, tint, tint, tint}, texture ? kTextured : 0.0f, 0, radialExtra(fill, 0.0f), texture);
    return;
  }
  clippedFill(r, texture, tint, fill, uv);
}

// Linear fills cut the quad (and its texture coordinates) rather than discarding pixels.
void DrawList2D::clippedFill(const ScreenRect& r, TextureId texture, Color tint, const ImageFill& fill,
                             const ScreenRect& uv) {
  const float t = std::clamp(fill.amount, 0.0f, 1.0f);
  if (t <= 0.0f) return;
  ScreenRect part = r, partUv = uv;
  if (fill.method == FillMethod::Horizontal) {
    part.width = r.width * t;
    partUv.width = uv.width * t;
    // The fill grows from the right, so the cut part moves to that edge: a quarter of x = 100,
    // width 200 is x = 250, width 50, with texture coordinates 0.75 to 1.
    if (fill.origin == 1) {
      part.x = r.right() - part.width;
      partUv.x = uv.right() - partUv.width;
    }
  } else {
    part.height = r.height * t;
    partUv.height = uv.height * t;
    // With y pointing down, keeping the bottom edge fixed means moving the top edge down.
    if (fill.origin == 0) {  // from the bottom
      part.y = r.bottom() - part.height;
      partUv.y = uv.bottom() - partUv.height;
    }
  }
  image(part, texture, tint, partUv);
}

// A nested clip can only shrink the one around it. The rectangle is stored as given, without the
// current transform.
void DrawList2D::pushClip(const ScreenRect& r) { clips_.push_back(clips_.empty() ? r : clips_.back().intersect(r)); }
void DrawList2D::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}
// The new matrix goes on the right, so it acts on points before the ones pushed earlier.
void DrawList2D::pushTransform(const glm::mat3& m) { transforms_.push_back(transforms_.empty() ? m : transforms_.back() * m); }
void DrawList2D::popTransform() {
  if (!transforms_.empty()) transforms_.pop_back();
}
void DrawList2D::pushAlpha(float alpha) {
  // Nested alphas multiply: 0.5 inside 0.5 draws at 0.25.
  alphas_.push_back(std::clamp(alpha, 0.0f, 1.0f) * (alphas_.empty() ? 1.0f : alphas_.back()));
}
void DrawList2D::popAlpha() {
  if (!alphas_.empty()) alphas_.pop_back();
}

}  // namespace sp
