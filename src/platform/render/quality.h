#pragma once
// Quality levels 0 (Low), 1 (Medium) and 2 (High): what the game's graphics setting switches.
// Chosen for Mesa llvmpipe, where every extra full-screen pass and every shadow-map texel costs
// CPU time:
//   0  1024² shadow map, shadows shown within 28 m, bloom at quarter size with one blur pass, no
//      anti-aliasing, one cloud layer, no anisotropic filtering;
//   1  2048² shadow map, shadows within 42 m, bloom at half size, FXAA, two cloud layers;
//   2  as 1, plus a second bloom blur pass, trilinear and 2× anisotropic filtering (trilinear
//      alone on software rasterisers).
// (Soft shadows are one bilinear compare tap at every level: a grid of taps blurred what the
// screen cannot show, and every tap costs every lit pixel on llvmpipe.)
// (FXAA is a lean one, folded into the pass that brings the scene to the window.)
// (Low and Medium take the nearest mipmap level: on llvmpipe blending two costs more than it shows.)
// Scenery that scales (a city's buildings) says its own share per level (InstancedMeshRenderer).
// Shadow *mode* (none/hard/soft) is the light's own; these only say how well it is done.
// Anti-aliasing is FXAA rather than MSAA: one full-screen pass, no multisampled buffers.
namespace sp {

struct QualitySettings {
  int level = 0;
  int shadowMapSize = 1024;
  float shadowRadius = 28.0f;    // metres: shadows show within this of a point ahead of the camera
  int bloomDownscale = 4;        // bloom buffers are 1/n of the screen per axis
  int bloomBlurPasses = 1;
  bool fxaa = false;
  int cloudLayers = 1;           // sky cloud layers
  bool trilinear = false;        // blend between mipmap levels of the world's materials
  float anisotropy = 1.0f;       // and filter them anisotropically
  bool operator==(const QualitySettings&) const = default;
};

inline constexpr int kQualityLevelCount = 3;

// The settings of a level; out-of-range levels are clamped to 0..2.
QualitySettings qualitySettings(int level);
const char* qualityLevelName(int level);  // "Low", "Medium", "High"

// The current engine's quality level, as the graphics setting applies it (0 for a new engine, and
// where there is none). Clamped to 0..2.
void setQualityLevel(int level);
int currentQualityLevel();

}  // namespace sp
