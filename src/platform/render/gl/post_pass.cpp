/*
 * Turns an offscreen scene image into the finished picture in a framebuffer the caller names. With
 * bloom on, the scene's bright parts go into a smaller image, which is blurred back and forth
 * between bloomA_ and bloomB_ and ends in bloomA_. The composite then reads the scene from texture
 * unit 0 and the bloom from unit 1. Each step draws one triangle with the program, target and
 * textures bound just before it.
 */
#include "platform/render/gl/post_pass.h"

#include <algorithm>

#include "platform/render/gl/shader_sources.h"

namespace sp::gl {

PostPass::PostPass()
    : bright_("bloom bright", shaders::kFullscreenVertex, shaders::kBrightFragment,
              [](Program& p) { glUniform1i(p.uniform("uSource"), 0); }),
      blur_("bloom blur", shaders::kFullscreenVertex, shaders::kBlurFragment,
            [](Program& p) { glUniform1i(p.uniform("uSource"), 0); }),
      composite_("composite", shaders::kFullscreenVertex, shaders::kCompositeFragment, [](Program& p) {
        glUniform1i(p.uniform("uScene"), 0);
        glUniform1i(p.uniform("uBloom"), 1);
      }) {
  // A core context draws nothing without a vertex array bound, so an empty one is kept.
  glGenVertexArrays(1, &vao_);
  const uint8_t black[4] = {0, 0, 0, 255};
  glGenTextures(1, &black_);
  glBindTexture(GL_TEXTURE_2D, black_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

PostPass::~PostPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &black_);
}

void PostPass::fullscreen() const {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostPass::run(const ColorTarget& scene, const PostEffects& post, const QualitySettings& quality, GLuint output,
                   const Viewport& viewport) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);

  const bool bloom = post.enabled && post.bloomIntensity > 0.0f;
  if (bloom) {
    // A 1280x720 scene with a downscale of 4 gives 320x180. The lower bounds of 1 prevent a
    // division by zero and an empty target.
    const int div = std::max(1, quality.bloomDownscale);
    const int w = std::max(1, scene.width() / div), h = std::max(1, scene.height() / div);
    bloomA_.ensure(w, h, false);
    bloomB_.ensure(w, h, false);
    bloomA_.bind();
    bright_.use({});
    glBindTexture(GL_TEXTURE_2D, scene.texture());
    // Half a bloom texel in scene coordinates: 2/1280 across in that example.
    glUniform2f(bright_.uniform("uSourceTexel"), 0.5f * float(div) / float(scene.width()),
                0.5f * float(div) / float(scene.height()));
    glUniform1f(bright_.uniform("uThreshold"), std::clamp(post.bloomThreshold, 0.0f, 0.99f));
    fullscreen();
    blur_.use({});
    // A pass blurs across into bloomB_, then down into bloomA_, so no image is read while being
    // drawn and the result is in bloomA_ after any number of passes. The step widens from one
    // texel to two, three and so on.
    for (int i = 0; i < std::max(1, quality.bloomBlurPasses); ++i) {
      const float spread = float(i + 1);
      bloomB_.bind();
      glBindTexture(GL_TEXTURE_2D, bloomA_.texture());
      glUniform2f(blur_.uniform("uStep"), spread / float(w), 0.0f);
      fullscreen();
      bloomA_.bind();
      glBindTexture(GL_TEXTURE_2D, bloomB_.texture());
      glUniform2f(blur_.uniform("uStep"), 0.0f, spread / float(h));
      fullscreen();
    }
  }

  glBindFramebuffer(GL_FRAMEBUFFER, output);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  composite_.use({{"FXAA", quality.fxaa ? 1 : 0}, {"POST", post.enabled ? 1 : 0}});
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloom ? bloomA_.texture() : black_);
  // Unit 0 is made active last because texture code elsewhere binds without choosing a unit.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.texture());
  glUniform2f(composite_.uniform("uTexel"), 1.0f / float(scene.width()), 1.0f / float(scene.height()));
  glUniform1f(composite_.uniform("uBloomIntensity"), bloom ? post.bloomIntensity : 0.0f);
  glUniform1f(composite_.uniform("uDistortion"), post.distortion);
  glUniform1f(composite_.uniform("uChromatic"), post.chromatic);
  glUniform1f(composite_.uniform("uVignette"), post.vignette);
  fullscreen();
  glBindVertexArray(0);
}

}  // namespace sp::gl
