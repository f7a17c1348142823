#pragma once
// Scene-side meshes and pictures to renderer ids: uploaded on first use, pictures again when
// their version changes, and released once nothing holds them any more.
#include <array>
#include <map>
#include <memory>

#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace sp {

// Pictures to renderer ids, for the caches of the scene and of the interface.
struct UploadedTexture {
  std::weak_ptr<Texture> texture;
  TextureId id;
  uint32_t version = 0;
};
using UploadedTextures = std::map<const Texture*, UploadedTexture>;
// The picture's texture in renderer: made with options on first use, sent again when its version
// changes; none for an empty picture.
TextureId textureIn(Renderer& renderer, UploadedTextures& textures, const std::shared_ptr<Texture>& texture,
                    TextureOptions options);
// Destroys the textures whose pictures are gone.
void releaseGone(Renderer& renderer, UploadedTextures& textures);

class ResourceCache {
 public:
  explicit ResourceCache(Renderer& renderer) : renderer_(renderer) {}
  ~ResourceCache();
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  MeshId meshFor(PrimitiveMesh primitive);
  MeshId meshFor(const std::shared_ptr<const MeshData>& mesh);
  // None for an empty picture. A tiled picture repeats and has mipmaps (world materials); a
  // picture keeps the way it was first uploaded.
  TextureId textureFor(const std::shared_ptr<Texture>& texture, bool tiled = false);
  void releaseUnused();

  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  struct UploadedMesh {
    std::weak_ptr<const MeshData> data;
    MeshId id;
  };
  Renderer& renderer_;
  std::array<MeshId, 5> primitives_{};
  std::map<const MeshData*, UploadedMesh> meshes_;
  UploadedTextures textures_;
};

}  // namespace sp
