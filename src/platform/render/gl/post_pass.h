#pragma once
// From the offscreen scene image to the window: bloom (bright pass, downsampled, blurred) and
// the composite pass with lens distortion, colour fringes, vignette and, above Low, FXAA. Each
// combination of effects is its own compiled variant of the composite.
#include "platform/render/gl/shader.h"
#include "platform/render/gl/targets.h"
#include "platform/render/render_types.h"
#include "platform/render/view_area.h"

namespace sp::gl {

class PostPass {
 public:
  PostPass();
  ~PostPass();
  PostPass(const PostPass&) = delete;
  PostPass& operator=(const PostPass&) = delete;

  // Draws into the viewport of the framebuffer output (0: the window's), of the scene image's
  // size or larger. Effects apply when post.enabled; FXAA when the quality asks for it.
  void run(const ColorTarget& scene, const PostEffects& post, const QualitySettings& quality, GLuint output,
           const Viewport& viewport);

 private:
  void fullscreen() const;

  // Bloom's programs compile at the first frame with bloom: play never turns it on.
  ProgramVariants bright_;
  ProgramVariants blur_;
  ProgramVariants composite_;  // by FXAA and lens effects
  ColorTarget bloomA_, bloomB_;
  GLuint vao_ = 0;
  GLuint black_ = 0;
};

}  // namespace sp::gl
