#pragma once
// The renderer interface: a server with a plain data API. Resources (meshes, textures) are
// created once and referred to by id; each frame the caller hands over what to draw:
//
//   renderer.beginFrame();
//   renderer.drawScene(frame);        // 3D, with shadows and post-processing; optional
//   renderer.drawOverlay(drawList);   // 2D interface on top; optional
//   renderer.readPixels();            // screenshots, before present
//   renderer.present();
//
// Backends: GlRenderer (gl/gl_renderer.h) draws into a window; NullRenderer draws nothing,
// for headless runs.
#include <memory>
#include <span>
#include <string_view>

#include "platform/render/draw_list_2d.h"
#include "platform/render/pixels.h"
#include "platform/render/render_types.h"

namespace sp {

enum class TextureFilter { Linear, Nearest };

struct TextureOptions {
  TextureFilter filter = TextureFilter::Linear;
  bool repeat = false;  // wrap instead of clamping to the edge
  bool mipmaps = false;  // trilinear, and anisotropic where the driver offers it
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual std::string_view backendName() const = 0;

  virtual MeshId createMesh(const MeshData& mesh) = 0;
  virtual void destroyMesh(MeshId mesh) = 0;

  // rgba holds width * height * 4 bytes, rows from the top. Throws std::invalid_argument when
  // the sizes don't match.
  virtual TextureId createTexture(int width, int height, std::span<const uint8_t> rgba,
                                  TextureOptions options = {}) = 0;
  // New pixels for a texture, of any size (video frames).
  virtual void updateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) = 0;
  virtual void destroyTexture(TextureId texture) = 0;
  // 0×0 for an unknown id.
  virtual PixelSize textureSize(TextureId texture) const = 0;

  // The size of what is drawn, in pixels.
  virtual PixelSize drawableSize() const = 0;

  // Starts a frame cleared to black (what shows when no camera draws).
  virtual void beginFrame() = 0;
  virtual void drawScene(const SceneFrame& frame) = 0;
  virtual void drawOverlay(const DrawList2D& list) = 0;
  // The frame as drawn so far. The null renderer throws std::runtime_error.
  virtual RgbaPixels readPixels() = 0;
  virtual void present() = 0;
};

// Throws std::invalid_argument unless rgba has width * height * 4 bytes and both are positive.
void checkTexturePixels(int width, int height, std::span<const uint8_t> rgba);

// readPixels() written to a PNG file; throws std::runtime_error on failure.
void saveScreenshot(Renderer& renderer, const std::filesystem::path& file);

}  // namespace sp
