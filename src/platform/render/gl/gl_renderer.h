#pragma once
// The OpenGL 3.3 core renderer (shaders within GLSL ES 3.00), drawing into a GlWindow.
// A frame: shadow map; the scene into its view of the window (all of it, or a letterboxed band),
// or into an offscreen image of the view's size when post-processing or FXAA needs one or it is
// drawn at a render scale below 1, then the composite pass and the upscale; then the 2D
// interface on top, at the window's size.
#include <memory>
#include <optional>
#include <string>

#include "platform/render/gl/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/render/view_area.h"

namespace sp {

namespace gl {
class Resources;
class ScenePass;
class PostPass;
class OverlayPass;
class ColorTarget;
class FrameFence;
class FrameTimer;
}  // namespace gl

class GlRenderer final : public Renderer {
 public:
  // The window's context must stay current on this thread. Throws std::runtime_error when a
  // shader doesn't build: the 2D pass's here, the 3D passes' in the frame that builds them.
  explicit GlRenderer(GlWindow& window);
  ~GlRenderer() override;

  std::string_view backendName() const override { return "gl"; }
  // "llvmpipe (LLVM 15.0.6, 256 bits)" and the like.
  std::string deviceName() const;

  MeshId createMesh(const MeshData& mesh) override;
  void destroyMesh(MeshId mesh) override;
  TextureId createTexture(int width, int height, std::span<const uint8_t> rgba, TextureOptions options) override;
  void updateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) override;
  void fillTexture(TextureId texture, int width, int height, const std::function<void()>& fill) override;
  void destroyTexture(TextureId texture) override;
  PixelSize textureSize(TextureId texture) const override;
  PixelSize drawableSize() const override { return window_.drawableSize(); }

  void beginFrame() override;
  void drawScene(const SceneFrame& frame) override;
  void drawOverlay(const DrawList2D& list) override;
  RgbaPixels readPixels() override;
  // Hands the frame over; it is shown when the next frame first draws into the window, or at
  // showPresented().
  void present() override;
  void showPresented() override;

  // Draw calls of the last frame, for benchmarks and tests of batching.
  int lastDrawCalls() const;
  // Whether the last frame drew the static shadow casters again (ShadowPass).
  bool lastRemadeShadowCache() const;
  // The GPU's time for a recent frame, where the driver has timer queries (a few frames late).
  std::optional<double> lastGpuFrameMs() const;

 private:
  void buildNextPass();
  void bindWindow();
  void bindSceneView();
  void clearWindowIfPending();

  GlWindow& window_;
  std::unique_ptr<gl::Resources> resources_;
  std::unique_ptr<gl::ScenePass> scene_;
  std::unique_ptr<gl::PostPass> post_;
  std::unique_ptr<gl::OverlayPass> overlay_;
  std::unique_ptr<gl::ColorTarget> sceneTarget_;
  std::unique_ptr<gl::ColorTarget> resolveTarget_;  // a scaled scene after FXAA and effects
  std::unique_ptr<gl::FrameFence> frameFence_;
  std::unique_ptr<gl::FrameTimer> frameTimer_;  // none where the driver cannot time frames
  PixelSize frameSize_;
  Viewport view_;  // the scene's part of the window (view_area.h)
  int sceneDrawCalls_ = 0;
  long framesBegun_ = 0;
  bool windowCleared_ = false;
  bool windowTouched_ = false;  // this frame has drawn into the window
  bool swapPending_ = false;    // a presented frame is not shown yet
};

}  // namespace sp
