#include "platform/render/gl/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/frustum.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/view_math.h"

namespace sp::gl {

namespace {

bool blended(const DrawItem& item) { return item.color.a < 0.999f; }
// Shine is shaded only for the batches that have it: llvmpipe would pay for it on every pixel.
bool shiny(const DrawItem& item) {
  return item.surface.reflection > 0.0f || item.surface.gloss > 0.0f || item.uvMode == UvMode::Water;
}

// Where an item's vertices may be drawn: its mesh's box, and as far again as the wind bends it
// (the vertex shader's sway, in metres at the unit mesh's top), with a few centimetres for rounding.
WorldBox drawnBox(const DrawItem& item, const Mesh& mesh) {
  WorldBox box = worldBox(item.model, mesh.lo, mesh.hi);
  const float bend = std::abs(item.surface.sway) * std::max(mesh.hi.y + 0.5f, 0.0f);
  box.halfExtent += Vec3(bend, 0.0f, bend) + 0.05f;
  return box;
}

void uploadStream(GLuint buffer, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);  // orphan last frame's
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STREAM_DRAW);
}

}  // namespace

ScenePass::ScenePass()
    : lit_("scene", shaders::kSceneVertex, shaders::kSceneFragment,
           [](Program& p) {
             glUniform1i(p.uniform("uTexture"), 0);
             glUniform1i(p.uniform("uShadowMap"), 1);
           }),
      particle_("particles", shaders::kParticleVertex, shaders::kParticleFragment) {
  glGenBuffers(1, &instanceVbo_);

  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &cornerVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const auto stride = GLsizei(sizeof(ParticleSprite));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleSprite, position)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleSprite, color)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

ScenePass::~ScenePass() {
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &cornerVbo_);
  glDeleteBuffers(1, &particleVbo_);
  glDeleteVertexArrays(1, &particleVao_);
}

void ScenePass::prepare(const SceneFrame& frame, const Resources& resources, float aspect) {
  drawCalls_ = 0;
  instances_.clear();
  batches_.clear();

  // Only what the view may show: llvmpipe shades, clips and bins every vertex drawn on this
  // thread, and the city round a course is mostly behind or beside the camera.
  viewProj_ = projectionMatrix(frame.camera, aspect) * viewMatrix(frame.camera);
  const Frustum view(viewProj_);
  // Order: opaque by (mesh, texture) and near to far within a batch (so llvmpipe's early depth
  // test skips what a nearer building hides), blended far to near.
  std::vector<uint32_t> order;
  order.reserve(frame.items.size());
  depths_.resize(frame.items.size());
  const Vec3 eye = frame.camera.position;
  for (uint32_t i = 0; i < frame.items.size(); ++i) {
    const DrawItem& item = frame.items[i];
    const Mesh* mesh = resources.mesh(item.mesh);
    if (!mesh || !view.mayShow(drawnBox(item, *mesh))) continue;
    order.push_back(i);
    const Vec3 d = Vec3(item.model[3]) - eye;
    depths_[i] = glm::dot(d, d);
  }
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const DrawItem &x = frame.items[a], &y = frame.items[b];
    if (blended(x) != blended(y)) return !blended(x);
    if (blended(x)) return depths_[a] != depths_[b] ? depths_[a] > depths_[b] : a < b;
    if (std::tie(x.mesh, x.texture) != std::tie(y.mesh, y.texture))
      return std::tie(x.mesh, x.texture) < std::tie(y.mesh, y.texture);
    if (shiny(x) != shiny(y)) return shiny(y);
    return depths_[a] != depths_[b] ? depths_[a] < depths_[b] : a < b;
  });
  for (uint32_t i : order) {
    const DrawItem& item = frame.items[i];
    if (batches_.empty() || batches_.back().mesh != item.mesh || batches_.back().texture != item.texture ||
        batches_.back().blended != blended(item) || batches_.back().shiny != shiny(item))
      batches_.push_back({item.mesh, item.texture, uint32_t(instances_.size()), 0, blended(item), true, shiny(item)});
    ++batches_.back().count;
    instances_.push_back({item.model, Vec4(item.color.r, item.color.g, item.color.b, item.color.a),
                          Vec4(item.unlit ? 1.0f : 0.0f, item.glow, float(item.uvMode), item.uvScale),
                          Vec4(item.surface.sway, item.surface.reflection, item.surface.gloss, item.surface.metal)});
  }
  if (!instances_.empty()) uploadStream(instanceVbo_, instances_.data(), instances_.size() * sizeof(Instance));
  shadow_.draw(frame, resources);
  drawCalls_ += shadow_.lastDrawCalls();
  // llvmpipe samples the map for every lit pixel whatever the branch round it, so batches
  // wholly outside the shown circle (the city far below) are drawn with no map bound.
  if (!shadow_.drawn()) return;
  for (Batch& b : batches_) {
    const Mesh& mesh = *resources.mesh(b.mesh);
    b.shadowed = std::any_of(instances_.begin() + b.first, instances_.begin() + b.first + b.count,
                             [&](const Instance& i) { return shadow_.mayShade(mesh, i.model); });
  }
}

void ScenePass::drawBatch(const Batch& batch, const Resources& resources) {
  const Mesh* mesh = resources.mesh(batch.mesh);
  glBindVertexArray(mesh->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto stride = GLsizei(sizeof(Instance));
  const size_t base = size_t(batch.first) * sizeof(Instance);
  for (GLuint col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(3 + col);
    glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, model) + col * sizeof(Vec4)));
    glVertexAttribDivisor(3 + col, 1);
  }
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
  glVertexAttribDivisor(7, 1);
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, flags)));
  glVertexAttribDivisor(8, 1);
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, surface)));
  glVertexAttribDivisor(9, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, resources.textureOrWhite(batch.texture));
  glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.count));
  ++drawCalls_;
}

void ScenePass::draw(const SceneFrame& frame, const Resources& resources) {
  const Mat4& viewProj = viewProj_;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our meshes are wound clockwise seen from the front
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  const DirectionalLight& light = frame.light;
  const int mode = !shadow_.drawn() ? 0 : light.shadows == ShadowMode::Hard ? 1 : 2;
  const ShadowArea& area = shadow_.area();
  // The variant for a shadow mode, with every uniform of the frame set on it: batches wholly
  // outside the shown shadow circle switch to the unshadowed one, which samples no map.
  auto useLit = [&](int shadowMode, bool shine) {
    lit_.use({{"SHADOW_MODE", shadowMode},
              {"SKY", frame.sky.enabled ? 1 : 0},
              {"SURFACES", shine && frame.quality.level > 0 ? 1 : 0}});
    glUniform1f(lit_.uniform("uTime"), std::fmod(frame.sky.time, 4000.0f));
    glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(lit_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(area.viewProjection));
    const Vec3 dir = glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : -kUp;
    const float intensity = frame.hasLight ? light.intensity : 0.0f;
    const Color ambient = frame.hasLight ? light.ambient : Color{0.6f, 0.6f, 0.6f, 1.0f};
    glUniform3f(lit_.uniform("uLightDir"), dir.x, dir.y, dir.z);
    glUniform3f(lit_.uniform("uLightColor"), light.color.r * intensity, light.color.g * intensity,
                light.color.b * intensity);
    glUniform3f(lit_.uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    // Light bounced from below: the ground's colour under a sky, a darker sky light without one.
    const Color& g = frame.sky.ground;
    const Vec3 below = frame.sky.enabled ? Vec3(ambient.r, ambient.g, ambient.b) * 0.45f + Vec3(g.r, g.g, g.b) * 0.35f
                                         : Vec3(ambient.r, ambient.g, ambient.b) * 0.6f;
    glUniform3f(lit_.uniform("uGroundAmbient"), below.x, below.y, below.z);
    glUniform1f(lit_.uniform("uFogDensity"), frame.sky.fogDensity);
    glUniform1f(lit_.uniform("uFogFar"), frame.camera.farPlane);
    SkyPass::setShared(lit_, frame);
    glUniform1f(lit_.uniform("uShadowStrength"), std::clamp(light.shadowStrength, 0.0f, 1.0f));
    if (shadowMode) {
      const float texel = 1.0f / float(area.mapSize);
      glUniform1f(lit_.uniform("uNormalOffset"), 2.0f * area.halfSize * texel * 1.5f);
      // Shadows fade out towards the edge of the circle round the focus, which follows the camera
      // smoothly while the map stays put.
      const Vec2 focus = shadow_.focus() * 0.5f + 0.5f;
      glUniform2f(lit_.uniform("uShadowFocus"), focus.x, focus.y);
      glUniform1f(lit_.uniform("uShadowReach"), area.radius / (2.0f * area.halfSize));
    } else {
      glUniform1f(lit_.uniform("uNormalOffset"), 0.0f);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMode ? shadow_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);
  };
  bool shading = true;  // the map bound, while shadows are drawn
  bool shine = false;
  useLit(mode, shine);

  bool blending = false;
  bool skyDrawn = false;
  auto drawSky = [&] {
    skyDrawn = true;
    sky_.draw(frame, viewProj);
    lit_.use();
  };
  for (const Batch& b : batches_) {
    if (b.blended && !blending) {
      drawSky();
      blending = true;
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // alpha keeps the luma
      glDepthMask(GL_FALSE);
    }
    if ((mode && b.shadowed != shading) || b.shiny != shine) {
      shading = b.shadowed;
      shine = b.shiny;
      useLit(mode && shading ? mode : 0, shine);
    }
    drawBatch(b, resources);
  }
  if (!skyDrawn) drawSky();
  drawParticles(frame, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void ScenePass::drawParticles(const SceneFrame& frame, const Mat4& viewProj) {
  if (frame.particles.empty()) return;
  uploadStream(particleVbo_, frame.particles.data(), frame.particles.size_bytes());
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // alpha keeps the luma
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  particle_.use();
  const Vec3 right = frame.camera.rotation * kRight, up = frame.camera.rotation * kUp;
  glUniformMatrix4fv(particle_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3f(particle_.uniform("uCameraRight"), right.x, right.y, right.z);
  glUniform3f(particle_.uniform("uCameraUp"), up.x, up.y, up.z);
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(frame.particles.size()));
  ++drawCalls_;
}

}  // namespace sp::gl
