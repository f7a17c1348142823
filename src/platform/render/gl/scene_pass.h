#pragma once
// The 3D part of a frame: items grouped by mesh and texture and drawn instanced (one draw call
// per group per pass: draw calls, not pixels, are what llvmpipe pays for), the shadow map
// (ShadowPass), blended items back to front, then particles.
#include <vector>

#include "platform/render/gl/resources.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/shadow_pass.h"
#include "platform/render/gl/sky_pass.h"

namespace sp::gl {

class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  // Groups and uploads the frame's instances that the camera may see at that aspect, and draws
  // the shadow map (which binds its own framebuffer). Call before binding the target of draw().
  void prepare(const SceneFrame& frame, const Resources& resources, float aspect);
  // Draws into the bound framebuffer.
  void draw(const SceneFrame& frame, const Resources& resources);

  int lastDrawCalls() const { return drawCalls_; }
  bool lastRemadeShadowCache() const { return shadow_.lastRemadeCache(); }

 private:
  struct Instance {
    Mat4 model;
    Vec4 color;
    Vec4 flags;
    Vec4 surface;
  };
  struct Batch {
    MeshId mesh;
    TextureId texture;
    uint32_t first = 0, count = 0;
    bool blended = false;
    bool shadowed = true;  // some instance may be in the shown shadow circle
    bool shiny = false;    // its items mirror the sky or catch the sun (Surface, water)
  };
  void drawBatch(const Batch& batch, const Resources& resources);
  void drawParticles(const SceneFrame& frame, const Mat4& viewProj);

  ProgramVariants lit_;  // by shadow mode and taps, and sky
  Program particle_;
  SkyPass sky_;
  GLuint instanceVbo_ = 0;
  GLuint particleVao_ = 0, cornerVbo_ = 0, particleVbo_ = 0;
  ShadowPass shadow_;
  std::vector<Instance> instances_;
  std::vector<float> depths_;  // squared distance of each item from the eye
  std::vector<Batch> batches_;  // opaque, then blended
  Mat4 viewProj_{1.0f};
  int drawCalls_ = 0;
};

}  // namespace sp::gl
