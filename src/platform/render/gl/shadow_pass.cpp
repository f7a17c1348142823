/*
 * Renders the depth of shadow casters from the light into one map that survives between frames.
 * draw fits the area and has collect split the frame's casters into static and moving, then either
 * redraws the whole map or restores last frame's moving rectangle, and puts the moving casters on
 * top. area_, cachedStatic_ and dirty_ describe what the map holds, so they change only along with
 * its contents. mayShade answers from the area and focus of the latest draw.
 */
#include "platform/render/gl/shadow_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/shader_sources.h"

namespace sp::gl {

namespace {

struct Box {
  Vec3 lo, hi;
};

// A mesh's box in the map's clip space: an orthographic light keeps it a box.
Box clipBox(const Mat4& viewProjection, const Mesh& mesh, const Mat4& model) {
  const Mat4 m = viewProjection * model;
  const Vec3 centre = Vec3(m * Vec4((mesh.lo + mesh.hi) * 0.5f, 1.0f));
  // Absolute values of the matrix columns turn the half-size into the half-size of the enclosing
  // upright box. Turned 45 degrees in the plane, a half-size of (1, 1) reaches about 1.41 each
  // way.
  const glm::mat3 a(glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2])));
  const Vec3 reach = a * ((mesh.hi - mesh.lo) * 0.5f);
  return {centre - reach, centre + reach};
}

}  // namespace

ShadowPass::ShadowPass() : depth_("shadow", shaders::kShadowVertex, shaders::kShadowFragment) {
  glGenBuffers(1, &instanceVbo_);
}

ShadowPass::~ShadowPass() { glDeleteBuffers(1, &instanceVbo_); }

// The records go with the map, so that a later map is not taken to hold these casters already.
void ShadowPass::release() {
  map_.release();
  area_ = {};
  cachedStatic_.clear();
  dirty_ = {};
}

void ShadowPass::collect(const SceneFrame& frame, const Resources& resources, const ShadowArea& area) {
  struct Item {
    Caster caster;
    Rect rect;
  };
  std::vector<Item> statics;
  moving_.clear();
  // Starts inside out, so the first moving caster sets all four sides; with none it stays empty
  // and the next restore does nothing.
  moved_ = {area.mapSize, area.mapSize, 0, 0};
  for (const DrawItem& item : frame.items) {
    if (!item.castShadows || item.unlit) continue;
    const Mesh* mesh = resources.mesh(item.mesh);
    // drawCasters uses the mesh pointer unchecked and relies on this skip.
    if (!mesh) continue;
    const auto [lo, hi] = clipBox(area.viewProjection, *mesh, item.model);
    if (lo.x > 1 || lo.y > 1 || lo.z > 1 || hi.x < -1 || hi.y < -1 || hi.z < -1) continue;
    // In texels, a texel more all round for the rasteriser's rounding.
    const auto texel = [&](float clip) { return (clip * 0.5f + 0.5f) * float(area.mapSize); };
    // With a 2048 map, clip -0.5 to 0.5 is texels 512 to 1536, stored as 511 to 1537.
    const Rect r{std::max(0, int(std::floor(texel(lo.x))) - 1), std::max(0, int(std::floor(texel(lo.y))) - 1),
                 std::min(area.mapSize, int(std::ceil(texel(hi.x))) + 1),
                 std::min(area.mapSize, int(std::ceil(texel(hi.y))) + 1)};
    if (item.isStatic) {
      statics.push_back({{item.mesh, item.model}, r});
      continue;
    }
    moving_.push_back({item.mesh, item.model});
    moved_ = {std::min(moved_.x0, r.x0), std::min(moved_.y0, r.y0), std::max(moved_.x1, r.x1),
              std::max(moved_.y1, r.y1)};
  }
  // Groups equal meshes for instancing. Being stable, it keeps frame order within a mesh, so an
  // unchanged course compares equal to cachedStatic_. The rectangles are sorted along with their
  // casters.
  std::stable_sort(statics.begin(), statics.end(), [](const Item& a, const Item& b) { return a.caster.mesh < b.caster.mesh; });
  static_.clear();
  staticRects_.clear();
  for (const Item& i : statics) {
    static_.push_back(i.caster);
    staticRects_.push_back(i.rect);
  }
  std::stable_sort(moving_.begin(), moving_.end(), [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
}

void ShadowPass::draw(const SceneFrame& frame, const Resources& resources) {
  drawCalls_ = 0;
  remade_ = false;
  drawn_ = frame.hasLight && frame.light.shadows != ShadowMode::None;
  if (!drawn_) {
    release();  // no map held while no frame wants one
    return;
  }
  const QualitySettings& q = frame.quality;
  const ShadowArea area = fitShadowArea(area_, frame.camera, frame.light.direction, q.shadowRadius, q.shadowMapSize);
  focus_ = Vec2(area.viewProjection * Vec4(shadowFocus(frame.camera, area.radius), 1.0f));
  collect(frame, resources, area);
  // Asked before ensure, after which the size would no longer show that the map is new.
  const bool fresh = map_.size() != area.mapSize;
  map_.ensure(area.mapSize);
  map_.setLinear(frame.light.shadows == ShadowMode::Soft);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // glClear obeys the depth mask and the scissor, so both are set before the map is cleared.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin and open meshes cast too
  glDisable(GL_SCISSOR_TEST);
  glPolygonOffset(1.5f, 3.0f);
  depth_.use();
  glUniformMatrix4fv(depth_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(area.viewProjection));

  map_.bind();
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Stored depths hold only for the same area and the same static list, compared in order and by
  // exact matrices.
  if (fresh || area != area_ || static_ != cachedStatic_) {
    remade_ = true;
    area_ = area;
    cachedStatic_ = static_;
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(static_, resources);
  } else {
    restore(dirty_, resources);
  }
  drawCasters(moving_, resources);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Handed over last, since restore needs the previous frame's rectangle.
  dirty_ = moved_;
}

bool ShadowPass::mayShade(const Mesh& mesh, const Mat4& model) const {
  const auto [lo, hi] = clipBox(area_.viewProjection, mesh, model);
  // A radius of 30 in a half-size of 40 gives 0.75. The test uses the square round the circle, so
  // it may say yes for a mesh near a corner.
  const float r = area_.radius / area_.halfSize;  // the shown circle, in clip units
  return lo.z <= 1 && lo.x <= focus_.x + r && hi.x >= focus_.x - r && lo.y <= focus_.y + r && hi.y >= focus_.y - r;
}

// Within r, the map as the static casters alone leave it: cleared, and those that reach into r
// drawn again there, which gives exactly the depths drawing them all would.
void ShadowPass::restore(const Rect& r, const Resources& resources) {
  if (r.empty()) return;
  reaching_.clear();
  // Keeping the order of static_ keeps equal meshes adjacent. Rectangles that only share an edge
  // do not overlap, as the ends are exclusive.
  for (size_t i = 0; i < static_.size(); ++i) {
    const Rect& s = staticRects_[i];
    if (s.x0 < r.x1 && r.x0 < s.x1 && s.y0 < r.y1 && r.y0 < s.y1) reaching_.push_back(static_[i]);
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
  glClear(GL_DEPTH_BUFFER_BIT);
  drawCasters(reaching_, resources);
  // Off again before the moving casters are drawn, which may lie outside r.
  glDisable(GL_SCISSOR_TEST);
}

void ShadowPass::drawCasters(const std::vector<Caster>& casters, const Resources& resources) {
  if (casters.empty()) return;
  models_.clear();
  for (const Caster& c : casters) models_.push_back(c.model);
  const auto bytes = GLsizeiptr(models_.size() * sizeof(Mat4));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan what was drawn before
  glBufferData(GL_ARRAY_BUFFER, bytes, models_.data(), GL_STREAM_DRAW);
  // One draw call per run of equal meshes: A, A, B takes two.
  for (size_t first = 0; first < casters.size();) {
    size_t end = first + 1;
    while (end < casters.size() && casters[end].mesh == casters[first].mesh) ++end;
    const Mesh* mesh = resources.mesh(casters[first].mesh);
    glBindVertexArray(mesh->vao);
    for (GLuint col = 0; col < 4; ++col) {
      glEnableVertexAttribArray(3 + col);
      // Each run starts at its own byte offset: first 3, column 2 is 3 * 64 + 2 * 16 = 224. These
      // settings stay in the mesh's vertex array.
      glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, GLsizei(sizeof(Mat4)),
                            reinterpret_cast<void*>(first * sizeof(Mat4) + col * sizeof(Vec4)));
      glVertexAttribDivisor(3 + col, 1);
    }
    glDisableVertexAttribArray(7);  // the scene's colour and flags: not read here
    glDisableVertexAttribArray(8);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(end - first));
    ++drawCalls_;
    first = end;
  }
  glBindVertexArray(0);
}

}  // namespace sp::gl
