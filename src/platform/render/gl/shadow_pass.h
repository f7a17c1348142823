#pragma once
// The shadow map, kept from frame to frame. The static casters (DrawItem::isStatic: the course)
// are drawn whole only when the light turns, the map's area moves or changes size, or a static
// caster in the area changed. Each frame only the rectangle where last frame's moving casters
// drew is made again (cleared, and the static casters that reach into it drawn there), and this
// frame's moving casters are drawn over it. Casters outside the area are skipped. (A second map
// holding the static casters alone, copied back, did the same at twice the memory.)
#include <vector>

#include "platform/render/gl/resources.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/targets.h"
#include "platform/render/view_math.h"

namespace sp::gl {

class ShadowPass {
 public:
  ShadowPass();
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  // Draws the frame's map (binding its own framebuffer), or frees the maps when the frame has
  // no shadows.
  void draw(const SceneFrame& frame, const Resources& resources);

  bool drawn() const { return drawn_; }
  GLuint texture() const { return map_.texture(); }
  const ShadowArea& area() const { return area_; }
  // The point shadows are shown round, in the map's clip space.
  Vec2 focus() const { return focus_; }
  // Whether a mesh at `model` may be in the shown circle (in front of the map's far end): what
  // is not can be drawn without sampling the map.
  bool mayShade(const Mesh& mesh, const Mat4& model) const;
  int lastDrawCalls() const { return drawCalls_; }
  bool lastRemadeCache() const { return remade_; }

 private:
  struct Caster {
    MeshId mesh;
    Mat4 model;
    bool operator==(const Caster&) const = default;
  };
  // Texels of the map, x0..x1 and y0..y1 exclusive.
  struct Rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  void collect(const SceneFrame& frame, const Resources& resources, const ShadowArea& area);
  void drawCasters(const std::vector<Caster>& casters, const Resources& resources);
  void restore(const Rect& r, const Resources& resources);
  void release();

  Program depth_;
  GLuint instanceVbo_ = 0;
  ShadowTarget map_;  // what the scene samples
  ShadowArea area_;
  Vec2 focus_{0.0f};
  std::vector<Caster> static_, cachedStatic_, moving_, reaching_;
  std::vector<Rect> staticRects_;  // the texels each static caster may draw
  std::vector<Mat4> models_;
  Rect moved_;  // where this frame's moving casters may draw
  Rect dirty_;  // where last frame's did
  bool drawn_ = false, remade_ = false;
  int drawCalls_ = 0;
};

}  // namespace sp::gl
