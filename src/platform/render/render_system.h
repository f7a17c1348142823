#pragma once
// The engine's render step. Each frame it collects what the loaded scenes show: the camera
// that renders (Camera::current), the first active Light, every active MeshRenderer (grouped by
// the renderer into instanced draws) and ParticleSystem, the camera's PostProcess; draws them;
// runs the overlay hooks (the interface) into one 2D list on top; and presents.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/system.h"
#include "platform/render/fonts.h"
#include "platform/render/renderer.h"
#include "platform/render/resource_cache.h"

namespace sp {

class RenderSystem : public System {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> renderer);
  ~RenderSystem() override;

  static RenderSystem* of(Engine& engine);

  Renderer& renderer() { return *renderer_; }
  Fonts& fonts() { return *fonts_; }
  PixelSize screenSize() const { return renderer_->drawableSize(); }

  // The share of the window's size per axis the 3D scene is drawn at (RenderScaleGovernor's
  // choice in a windowed run; 1 otherwise).
  void setRenderScale(float scale) { renderScale_ = scale; }
  float renderScale() const { return renderScale_; }

  void advance(Engine& engine) override;  // particles, when no ParticleSimulation moves them
  void render(Engine& engine) override;

  // Draws the current state once more and writes it as a PNG. Throws std::runtime_error when
  // it can't (the null renderer draws nothing to save).
  void saveScreenshot(Engine& engine, const std::filesystem::path& file);

  struct Stats {
    bool camera = false;
    size_t items = 0;
    size_t particles = 0;
    size_t overlayVertices = 0;
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  void draw(Engine& engine);

  std::unique_ptr<Renderer> renderer_;  // first: what follows holds its resources
  std::unique_ptr<Fonts> fonts_;
  ResourceCache cache_;
  std::vector<DrawItem> items_;
  std::vector<ParticleSprite> sprites_;
  DrawList2D overlay_;
  Stats stats_;
  float renderScale_ = 1.0f;
};

}  // namespace sp
