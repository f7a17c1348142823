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
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/render/draw_list_2d.h"
#include "platform/render/pixels.h"
#include "platform/render/render_types.h"

namespace sp {

enum class TextureFilter { Linear, Nearest };

// A texture's pixels: four bytes each, or one, a coverage drawn as white with that alpha (text's
// glyph pages, in a quarter of the memory).
enum class TextureFormat { Rgba8, Alpha8 };
inline size_t bytesPerPixel(TextureFormat format) { return format == TextureFormat::Alpha8 ? 1 : 4; }

struct TextureOptions {
  TextureFilter filter = TextureFilter::Linear;
  bool repeat = false;  // wrap instead of clamping to the edge
  bool mipmaps = false;  // trilinear, and anisotropic where the driver offers it
  TextureFormat format = TextureFormat::Rgba8;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual std::string_view backendName() const = 0;

  virtual MeshId createMesh(const MeshData& mesh) = 0;
  virtual void destroyMesh(MeshId mesh) = 0;

  // rgba holds width * height pixels of the options' format (4 bytes each unless Alpha8), rows
  // from the top. Throws std::invalid_argument when the sizes don't match.
  virtual TextureId createTexture(int width, int height, std::span<const uint8_t> rgba,
                                  TextureOptions options = {}) = 0;
  // New pixels for a texture, of any size (video frames), in the format it was made with.
  virtual void updateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) = 0;
  // New pixels put in by fill (Texture::fill) while the texture is bound, width x height now.
  virtual void fillTexture(TextureId texture, int width, int height, const std::function<void()>& fill) = 0;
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
  // Hands the frame over to be shown. A backend may show it a little later, by the time the
  // next frame draws into the window (so that the game's next update overlaps its drawing);
  // showPresented() shows it now, for a caller about to sit idle.
  virtual void present() = 0;
  virtual void showPresented() {}
};

// Throws std::invalid_argument unless rgba has width * height pixels of the format and both are
// positive.
void checkTexturePixels(int width, int height, std::span<const uint8_t> rgba,
                        TextureFormat format = TextureFormat::Rgba8);

// readPixels() written to a PNG file; throws std::runtime_error on failure.
void saveScreenshot(Renderer& renderer, const std::filesystem::path& file);

}  // namespace sp
