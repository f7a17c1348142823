#pragma once
// Plain data that the game hands to a renderer each frame. Nothing here knows about scene
// objects or about GL: a renderer is a server that draws what it is given.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/quality.h"

namespace sp {

// Handles to resources living in a renderer. 0 is "none".
struct MeshId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const MeshId&) const = default;
};
struct TextureId {
  uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const TextureId&) const = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

// Triangles wound clockwise as seen from their front (the right-handed cross product
// (b - a) × (c - a) points out of the front face); backs are culled.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

enum class ShadowMode { None, Hard, Soft };

// Where the eye is. The view is left-handed: +X right, +Y up, +Z forward.
struct CameraView {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  Color clearColor = Color::rgb(0x314d79);
};

// How a mesh's texture coordinates are found. The world's materials tile in metres from the
// object's own size, so one unit box with one texture fits every road and wall.
enum class UvMode : uint8_t {
  Mesh,    // the mesh's own uv
  Road,    // top: across 0..1 of the short side, along in repeats of uvScale metres
  Metric,  // every face in repeats of uvScale metres, u along the longer horizontal side
  Facade,  // sides in repeats of uvScale metres (window cells); top and bottom the texture's corner
  Water,   // the mesh's own uv; the surface ripples (with Surface::reflection, a lake's mirror)
};

// How a surface moves and shines beyond its colour: foliage sways in the wind, paint and water
// reflect the sky (more at grazing angles) and show the sun's highlight. Low draws none of the
// shine.
struct Surface {
  float sway = 0.0f;        // metres the top of the unit mesh moves in the wind
  float reflection = 0.0f;  // 0 .. 1: how much of the sky it mirrors at a grazing angle
  float gloss = 0.0f;       // 0 .. 1: how sharp and bright the sun's highlight is
  float metal = 0.0f;       // 0 .. 1: reflections tinted by the colour (metallic paint)
};

// The picture behind everything: a gradient dome with the sun where the light comes from,
// clouds, and the fog that far things fade into.
struct SkyLook {
  bool enabled = false;
  Color zenith = Color::rgb(0x3a78c9);
  Color horizon = Color::rgb(0xbcd6ea);
  Color ground = Color::rgb(0x6d7278);  // below the horizon, and the ambient light from below
  Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
  float sunSize = 0.9995f;              // cosine of the disc's radius
  Color cloudColor{1.0f, 1.0f, 1.0f, 1.0f};  // the sides facing the sun
  Color cloudShade{0.62f, 0.66f, 0.74f, 1.0f};  // the sides away from it
  float cloudCover = 0.45f;             // 0 clear .. 1 overcast
  float fogDensity = 0.0012f;           // per metre
  float exposure = 1.0f;
  float time = 0.0f;                    // seconds, drifts the clouds
};

struct DirectionalLight {
  Vec3 direction = glm::normalize(Vec3{0.4f, -1.0f, 0.6f});  // the way the light travels
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  ShadowMode shadows = ShadowMode::Soft;
  float shadowStrength = 0.8f;  // 1 = umbra gets ambient only
  Color ambient{0.42f, 0.45f, 0.52f, 1.0f};
};

// One mesh drawn once. Items sharing a mesh and texture are drawn in one instanced call;
// a colour with alpha below 1 is drawn blended after the opaque ones.
struct DrawItem {
  MeshId mesh;
  TextureId texture;  // none = flat colour
  Mat4 model{1.0f};
  Color color;
  bool castShadows = true;
  bool unlit = false;  // ignores light and shadow (markers, sky props)
  float glow = 0.0f;   // lights itself by this much where the texture's alpha is 1 (lit windows, lamps)
  UvMode uvMode = UvMode::Mesh;
  float uvScale = 1.0f;  // metres per texture repeat, for the metric modes
  // Expected to stay where it is (the course): cast into the shadow cache, drawn again only when
  // the cache is remade. Anything that moves anyway is caught, at the cost of a remake.
  bool isStatic = false;
  Surface surface = {};
};

// A particle as the renderer sees it: a camera-facing soft disc.
struct ParticleSprite {
  Vec3 position{0.0f};
  float size = 0.1f;
  Color color;
};

// Bloom and lens distortion over the finished 3D image (not over the 2D interface).
struct PostEffects {
  bool enabled = false;
  float bloomThreshold = 0.72f;
  float bloomIntensity = 0.7f;
  float distortion = 0.08f;  // barrel amount; 0 = none
  float chromatic = 0.0025f; // colour fringe at the edges, in screen fractions
  float vignette = 0.25f;
};

struct SceneFrame {
  CameraView camera;
  bool hasLight = false;
  DirectionalLight light;
  std::span<const DrawItem> items;
  std::span<const ParticleSprite> particles;
  PostEffects post;
  SkyLook sky;
  QualitySettings quality = qualitySettings(currentQualityLevel());
  // The 3D scene and its post-processing are drawn at this share of the window's size per axis
  // (kMinRenderScale..1) and brought up to it filtered; the 2D interface stays at full size.
  float renderScale = 1.0f;
};

inline constexpr float kMinRenderScale = 0.5f;

// The scene image's size for a window and a render scale (clamped to kMinRenderScale..1).
PixelSize scaledSize(PixelSize window, float scale);

}  // namespace sp
