#pragma once
// The interface's 2D drawing for one frame, in screen pixels (origin top-left, y down), drawn
// after the 3D scene in the order given. Everything is collected into one vertex list; a new draw
// command starts only when the texture or the clip rectangle changes, so a whole interface is a
// handful of draw calls. Shapes are signed-distance fields in the fragment shader, so rounded
// corners and circles stay smooth under any transform.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/render_types.h"

namespace sp {

struct ScreenRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  ScreenRect intersect(const ScreenRect& o) const;
  bool operator==(const ScreenRect&) const = default;
};

// How much of an image shows, for progress bars and timers.
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
struct ImageFill {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1.0f;  // 0..1
  int origin = 0;
  bool clockwise = true;  // radial only
};

struct Vertex2D {
  Vec2 position;      // screen pixels
  Vec2 uv;
  uint8_t color[4];   // RGBA, straight alpha
  Vec2 local;         // position in the shape's own frame, from its centre
  Vec4 shape;         // half width, half height, corner radius, kind flags (1 textured, 2 rounded)
  Vec4 extra;         // radial fill amount, start angle, direction (+1 clockwise), outline width
};

struct DrawCommand2D {
  TextureId texture;  // none: nothing in the command samples a texture
  bool clipped = false;
  ScreenRect clip;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class DrawList2D {
 public:
  void clear();
  bool empty() const { return indices_.empty(); }

  void rect(const ScreenRect& r, Color color);
  // Corner colours clockwise from the top left.
  void gradient(const ScreenRect& r, Color topLeft, Color topRight, Color bottomRight, Color bottomLeft);
  void verticalGradient(const ScreenRect& r, Color top, Color bottom) { gradient(r, top, top, bottom, bottom); }
  void horizontalGradient(const ScreenRect& r, Color left, Color right) { gradient(r, left, right, right, left); }
  // outline > 0 draws only a border of that width.
  void roundedRect(const ScreenRect& r, float radius, Color color, float outline = 0.0f);
  void circle(Vec2 centre, float radius, Color color, float outline = 0.0f);
  // A filled circle or ring cut to a pie: amount 0..1 from the origin (see ImageFill).
  void radialFill(Vec2 centre, float radius, Color color, const ImageFill& fill, float outline = 0.0f);
  void line(Vec2 a, Vec2 b, float width, Color color);
  void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  // A sprite: uv is the part of the texture, (0,0) the top-left of the picture. A texture of
  // none draws the tint alone.
  void image(const ScreenRect& r, TextureId texture, Color tint = {}, const ScreenRect& uv = {0, 0, 1, 1});
  void filledImage(const ScreenRect& r, TextureId texture, Color tint, const ImageFill& fill,
                   const ScreenRect& uv = {0, 0, 1, 1});
  void roundedImage(const ScreenRect& r, float radius, TextureId texture, Color tint = {},
                    const ScreenRect& uv = {0, 0, 1, 1});

  // State stacks. Clips are screen rectangles, intersected with the enclosing clip. Transforms
  // (column vectors, 3×3 affine) are composed with the enclosing one and move what follows;
  // alpha multiplies the alpha of what follows.
  void pushClip(const ScreenRect& r);
  void popClip();
  void pushTransform(const glm::mat3& m);
  void popTransform();
  void pushAlpha(float alpha);
  void popAlpha();

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<DrawCommand2D>& commands() const { return commands_; }

 private:
  void shapeQuad(const ScreenRect& r, const ScreenRect& uv, std::array<Color, 4> colors, float kind, float radius,
                 Vec4 extra, TextureId texture);
  void addIndices(std::initializer_list<uint32_t> rel, uint32_t base, TextureId texture);
  Vertex2D vertex(Vec2 pos, Vec2 uv, Color color, Vec2 local, Vec4 shape, Vec4 extra) const;
  void clippedFill(const ScreenRect& r, TextureId texture, Color tint, const ImageFill& fill,
                   const ScreenRect& uv);

  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand2D> commands_;
  std::vector<ScreenRect> clips_;
  std::vector<glm::mat3> transforms_;
  std::vector<float> alphas_;
};

}  // namespace sp
