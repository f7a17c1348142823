#pragma once
// Meshes and textures living on the GPU, by id.
#include <span>
#include <unordered_map>

#include "platform/render/gl/gl.h"
#include "platform/render/renderer.h"

namespace sp::gl {

struct Mesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

struct Texture {
  GLuint id = 0;
  int width = 0, height = 0;
  bool mipmaps = false;
};

class Resources {
 public:
  Resources();
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  MeshId addMesh(const MeshData& data);
  void removeMesh(MeshId id);
  const Mesh* mesh(MeshId id) const;

  TextureId addTexture(int width, int height, std::span<const uint8_t> rgba, TextureOptions options);
  void updateTexture(TextureId id, int width, int height, std::span<const uint8_t> rgba);
  void removeTexture(TextureId id);
  const Texture* texture(TextureId id) const;
  // The texture, or a white texel for none (so flat colours sample the same way).
  GLuint textureOrWhite(TextureId id) const;
  // Anisotropic filtering of the mipmapped textures, clamped to what the driver offers (none
  // where it offers nothing); textures made later get the same.
  void setAnisotropy(float amount);

 private:
  uint32_t nextId_ = 1;
  std::unordered_map<uint32_t, Mesh> meshes_;
  std::unordered_map<uint32_t, Texture> textures_;
  GLuint white_ = 0;
  float anisotropy_ = 1.0f;
  float maxAnisotropy_ = 0.0f;  // 0: not offered
};

}  // namespace sp::gl
