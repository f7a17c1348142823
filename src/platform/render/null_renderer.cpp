/*
 * Keeps just enough bookkeeping to answer for ids, sizes and counts: creating records an entry,
 * and updates and queries look it up by id, passing over unknown ones.
 */
#include "platform/render/null_renderer.h"

#include <stdexcept>

namespace sp {

MeshId NullRenderer::createMesh(const MeshData&) {
  // Meshes and textures draw from the same counter, so a mesh and a texture do not share a number.
  const MeshId id{nextId_++};
  meshes_.insert(id.value);
  return id;
}

TextureId NullRenderer::createTexture(int width, int height, std::span<const uint8_t> rgba, TextureOptions options) {
  checkTexturePixels(width, height, rgba, options.format);
  const TextureId id{nextId_++};
  textures_[id.value] = {{width, height}, options.format};
  return id;
}

void NullRenderer::updateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) {
  auto it = textures_.find(texture.value);
  // Pixels are checked even for an unknown id, as Rgba8 since no format is on record; the update
  // is then dropped.
  checkTexturePixels(width, height, rgba, it != textures_.end() ? it->second.format : TextureFormat::Rgba8);
  if (it != textures_.end()) it->second.size = {width, height};
}

// Nothing is drawn, so there is no texture to fill.
void NullRenderer::fillTexture(TextureId texture, int width, int height, const std::function<void()>&) {
  if (auto it = textures_.find(texture.value); it != textures_.end()) it->second.size = {width, height};
}

PixelSize NullRenderer::textureSize(TextureId texture) const {
  auto it = textures_.find(texture.value);
  // An unknown or destroyed texture reports a default PixelSize.
  return it == textures_.end() ? PixelSize{} : it->second.size;
}

RgbaPixels NullRenderer::readPixels() {
  throw std::runtime_error(
      "screenshot: the null renderer draws nothing; run with a window (the GL renderer) to take one");
}

}  // namespace sp
