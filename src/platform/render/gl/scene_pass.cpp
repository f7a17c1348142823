#include "platform/render/gl/scene_pass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/shader_sources.h"
#include "platform/render/view_math.h"

namespace sp::gl {

namespace {

bool blended(const DrawItem& item) { return item.color.a < 0.999f; }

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
      depth_("shadow", shaders::kShadowVertex, shaders::kShadowFragment),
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

void ScenePass::prepare(const SceneFrame& frame, const Resources& resources) {
  drawCalls_ = 0;
  instances_.clear();
  batches_.clear();
  casterBatches_.clear();

  // Order: opaque by (mesh, texture) and near to far within a batch (so llvmpipe's early depth
  // test skips what a nearer building hides), blended far to near, then shadow casters by mesh.
  std::vector<uint32_t> order;
  order.reserve(frame.items.size());
  depths_.resize(frame.items.size());
  const Vec3 eye = frame.camera.position;
  for (uint32_t i = 0; i < frame.items.size(); ++i) {
    if (!resources.mesh(frame.items[i].mesh)) continue;
    order.push_back(i);
    const Vec3 d = Vec3(frame.items[i].model[3]) - eye;
    depths_[i] = glm::dot(d, d);
  }
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const DrawItem &x = frame.items[a], &y = frame.items[b];
    if (blended(x) != blended(y)) return !blended(x);
    if (blended(x)) return depths_[a] != depths_[b] ? depths_[a] > depths_[b] : a < b;
    if (std::tie(x.mesh, x.texture) != std::tie(y.mesh, y.texture))
      return std::tie(x.mesh, x.texture) < std::tie(y.mesh, y.texture);
    return depths_[a] != depths_[b] ? depths_[a] < depths_[b] : a < b;
  });
  auto append = [&](std::vector<Batch>& batches, uint32_t index, bool withTexture) {
    const DrawItem& item = frame.items[index];
    const TextureId tex = withTexture ? item.texture : TextureId{};
    if (batches.empty() || batches.back().mesh != item.mesh || batches.back().texture != tex ||
        batches.back().blended != blended(item))
      batches.push_back({item.mesh, tex, uint32_t(instances_.size()), 0, blended(item)});
    ++batches.back().count;
    instances_.push_back({item.model, Vec4(item.color.r, item.color.g, item.color.b, item.color.a),
                          Vec4(item.unlit ? 1.0f : 0.0f, item.glow, float(item.uvMode), item.uvScale)});
  };
  for (uint32_t i : order) append(batches_, i, true);

  const bool shadows = frame.hasLight && frame.light.shadows != ShadowMode::None;
  if (shadows) {
    std::vector<uint32_t> casters;
    for (uint32_t i : order)
      if (frame.items[i].castShadows && !frame.items[i].unlit) casters.push_back(i);
    std::stable_sort(casters.begin(), casters.end(),
                     [&](uint32_t a, uint32_t b) { return frame.items[a].mesh < frame.items[b].mesh; });
    for (uint32_t i : casters) append(casterBatches_, i, false);
    for (Batch& b : casterBatches_) b.blended = false;
  }
  if (!instances_.empty()) uploadStream(instanceVbo_, instances_.data(), instances_.size() * sizeof(Instance));

  shadowsDrawn_ = shadows;
  if (!shadows) return;
  const QualitySettings& q = frame.quality;
  shadowMap_.ensure(q.shadowMapSize);
  shadowMap_.setLinear(frame.light.shadows == ShadowMode::Soft);
  lightViewProj_ = shadowViewProjection(frame.camera, frame.light.direction, q.shadowRadius, q.shadowMapSize);
  shadowMap_.bind();
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin and open meshes cast too
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  depth_.use();
  glUniformMatrix4fv(depth_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  for (const Batch& b : casterBatches_) drawBatch(b, resources, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePass::drawBatch(const Batch& batch, const Resources& resources, bool withTexture) {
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
  if (withTexture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources.textureOrWhite(batch.texture));
  }
  glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.count));
  ++drawCalls_;
}

void ScenePass::draw(const SceneFrame& frame, const Resources& resources, float aspect) {
  const Mat4 viewProj = projectionMatrix(frame.camera, aspect) * viewMatrix(frame.camera);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // our meshes are wound clockwise seen from the front
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  const DirectionalLight& light = frame.light;
  const int mode = !shadowsDrawn_ ? 0 : light.shadows == ShadowMode::Hard ? 1 : 2;
  lit_.use({{"SHADOW_MODE", mode},
            {"SHADOW_TAPS", mode == 2 ? std::max(1, frame.quality.softShadowTaps) : 1},
            {"SKY", frame.sky.enabled ? 1 : 0}});
  glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(lit_.uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj_));
  const Vec3 dir = glm::length(light.direction) > 1e-6f ? glm::normalize(light.direction) : -kUp;
  const float intensity = frame.hasLight ? light.intensity : 0.0f;
  const Color ambient = frame.hasLight ? light.ambient : Color{0.6f, 0.6f, 0.6f, 1.0f};
  glUniform3f(lit_.uniform("uLightDir"), dir.x, dir.y, dir.z);
  glUniform3f(lit_.uniform("uLightColor"), light.color.r * intensity, light.color.g * intensity, light.color.b * intensity);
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
  const float texel = 1.0f / float(std::max(1, shadowMap_.size()));
  glUniform1f(lit_.uniform("uShadowTexel"), texel);
  glUniform1f(lit_.uniform("uNormalOffset"), mode ? 2.0f * frame.quality.shadowRadius * texel * 1.5f : 0.0f);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowsDrawn_ ? shadowMap_.texture() : 0);
  glActiveTexture(GL_TEXTURE0);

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
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    drawBatch(b, resources, true);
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
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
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
