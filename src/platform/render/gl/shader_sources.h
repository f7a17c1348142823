#pragma once
// GLSL sources, without the version line (shader.h adds it). Kept to the subset that GLSL ES
// 3.00 shares with GLSL 3.30 core: explicit attribute and output locations, no uniform locations.
namespace sp::gl::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kFullscreenVertex;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

struct ProgramSource {
  const char* name;
  const char* vertex;
  const char* fragment;
  const char* otherVariant;  // switches giving the other side of every #if to the defaults, or ""
};
// Every program the renderer builds.
extern const ProgramSource kAllPrograms[8];

}  // namespace sp::gl::shaders
