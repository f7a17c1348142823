/*
 * Implements the Renderer interface with id tables in place of GPU resources. Creating and
 * destroying change the tables, the drawing calls do nothing, and present() only counts, so the
 * counters show what a run created, still holds and presented.
 */
#pragma once
// A renderer that draws nothing, for headless runs: resources get ids and textures keep their
// sizes, so layout code works the same; screenshots fail with a clear error.
#include <unordered_map>
#include <unordered_set>

#include "platform/render/renderer.h"

namespace sp {

class NullRenderer final : public Renderer {
 public:
  // The size stands in for a window's and changes only through setDrawableSize().
  explicit NullRenderer(PixelSize size = {1280, 720}) : size_(size) {}

  std::string_view backendName() const override { return "null"; }
  MeshId createMesh(const MeshData& mesh) override;
  // Erasing an id that is not in the table has no effect, so destroying twice is allowed.
  void destroyMesh(MeshId mesh) override { meshes_.erase(mesh.value); }
  TextureId createTexture(int width, int height, std::span<const uint8_t> rgba, TextureOptions options) override;
  void updateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) override;
  void fillTexture(TextureId texture, int width, int height, const std::function<void()>& fill) override;
  void destroyTexture(TextureId texture) override { textures_.erase(texture.value); }
  PixelSize textureSize(TextureId texture) const override;
  PixelSize drawableSize() const override { return size_; }
  void setDrawableSize(PixelSize size) { size_ = size; }

  void beginFrame() override {}
  void drawScene(const SceneFrame&) override {}
  void drawOverlay(const DrawList2D&) override {}
  RgbaPixels readPixels() override;
  void present() override { ++framesPresented_; }

  int framesPresented() const { return framesPresented_; }
  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  PixelSize size_;
  // Starts at 1, so the first ids handed out are never 0.
  uint32_t nextId_ = 1;
  std::unordered_set<uint32_t> meshes_;
  struct Texture {
    PixelSize size;
    // Kept from creation because updateTexture() is given no format, yet checks the pixels against
    // one.
    TextureFormat format;
  };
  std::unordered_map<uint32_t, Texture> textures_;
  int framesPresented_ = 0;
};

}  // namespace sp
