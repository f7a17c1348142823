/*
 * Keeps the bookkeeping of a renderer without drawing: creating a resource records its id, and
 * textures also record their size for later queries. Pixel data goes through checkTexturePixels
 * but is not kept.
 */
#include "platform/render/null_renderer.h"

#include <stdexcept>

namespace sp {

MeshId NullRenderer::createMesh(const MeshData&) {
  // Meshes and textures draw from one counter starting at 1, so 0 is not the first id handed out.
  const MeshId id{nextId_++};
  meshes_.insert(id.value);
  return id;
}

TextureId NullRenderer::createTexture(int width, int height, std::span<const uint8_t> rgba, TextureOptions) {
  checkTexturePixels(width, height, rgba);
  const TextureId id{nextId_++};
  textures_[id.value] = {width, height};
  return id;
}

void NullRenderer::updateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) {
  checkTexturePixels(width, height, rgba);
  auto it = textures_.find(texture.value);
  // An unknown id is ignored rather than added.
  if (it != textures_.end()) it->second = {width, height};
}

PixelSize NullRenderer::textureSize(TextureId texture) const {
  auto it = textures_.find(texture.value);
  return it == textures_.end() ? PixelSize{} : it->second;
}

RgbaPixels NullRenderer::readPixels() {
  throw std::runtime_error(
      "screenshot: the null renderer draws nothing; run with a window (the GL renderer) to take one");
}

}  // namespace sp
