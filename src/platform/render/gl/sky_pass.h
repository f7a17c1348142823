#pragma once
// The sky: drawn after the opaque items, on the pixels they left at the far plane, so it costs
// only what shows. Also sets the sky's shared uniforms (colours, sun, exposure) on a program.
#include <cstdint>
#include <vector>

#include "platform/render/gl/shader.h"
#include "platform/render/render_types.h"

namespace sp::gl {

class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // Draws into the bound framebuffer when the frame has a sky; leaves depth writes off.
  void draw(const SceneFrame& frame, const Mat4& viewProj);

  // The direction towards the sun: against the light's.
  static Vec3 sunDirection(const SceneFrame& frame);
  static void setShared(ProgramVariants& program, const SceneFrame& frame);

 private:
  void lightClouds(Vec2 toSun);

  ProgramVariants programs_;  // by cloud layers
  GLuint vao_ = 0;
  GLuint clouds_ = 0;
  std::vector<uint8_t> density_;  // the cloud picture's shapes, lit again for each sun's bearing
  Vec2 litFor_{0.0f};
};

}  // namespace sp::gl
