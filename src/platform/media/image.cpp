/*
 * Decodes picture bytes held in memory into RGBA textures with stb_image, runs the painters of
 * textures made by code and drops their pixels again, and wraps a texture in a sprite that covers
 * it whole.
 */
#include "platform/media/image.h"

#include <stb_image.h>

namespace sp {

std::optional<Texture> decodeImage(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Texture> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return fail("no picture data");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(data, len, &w, &h, &n)) return fail(stbi_failure_reason());
  if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kMaxImagePixels) return fail("picture too large");
  // The 4 makes stb_image expand grey or RGB to RGBA, while n still gives the file's own channel
  // count, so the copy below multiplies by 4.
  stbi_uc* px = stbi_load_from_memory(data, len, &w, &h, &n, 4);
  if (!px) return fail(stbi_failure_reason());
  Texture t;
  t.width = w;
  t.height = h;
  t.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return t;
}

void Texture::paint() {
  if (painter && rgba.empty()) painter(*this);
}

void Texture::dropPaintedPixels() {
  // The swap gives the memory back, which clear() would not. Pixels without a painter stay, as
  // nothing could make them again.
  if (painter) std::vector<uint8_t>().swap(rgba);
}

std::shared_ptr<Sprite> makeSprite(std::shared_ptr<Texture> texture, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->width = texture ? texture->width : 0;
  s->height = texture ? texture->height : 0;
  s->texture = std::move(texture);
  s->name = std::move(name);
  return s;
}

}  // namespace sp
