#pragma once
// Meshes and textures living on the GPU, by id.
#include <functional>
#include <span>
#include <unordered_map>

#include "platform/render/gl/gl.h"
#include "platform/render/renderer.h"

namespace sp::gl {

struct Mesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  Vec3 lo{0.0f}, hi{0.0f};  // the vertices' bounds, for culling shadow casters
};

struct Texture {
  GLuint id = 0;
  int width = 0, height = 0;
  bool mipmaps = false;
  TextureFormat format = TextureFormat::Rgba8;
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
  // fill puts width x height pixels into the texture, bound as GL_TEXTURE_2D.
  void fillTexture(TextureId id, int width, int height, const std::function<void()>& fill);
  void removeTexture(TextureId id);
  const Texture* texture(TextureId id) const;
  // The texture, or a white texel for none (so flat colours sample the same way).
  GLuint textureOrWhite(TextureId id) const;
  // How the mipmapped textures are filtered: the nearest level or a blend of two, and
  // anisotropically as far as the driver offers (not at all where it offers nothing). Textures
  // made later get the same.
  void setFiltering(bool trilinear, float anisotropy);

 private:
  uint32_t nextId_ = 1;
  std::unordered_map<uint32_t, Mesh> meshes_;
  std::unordered_map<uint32_t, Texture> textures_;
  void applyFiltering(const Texture& t) const;
  GLuint white_ = 0;
  bool trilinear_ = false;
  float anisotropy_ = 1.0f;
  float maxAnisotropy_ = 0.0f;  // 0: not offered
};

}  // namespace sp::gl
