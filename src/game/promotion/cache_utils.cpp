/*
 * Derives the names and paths of cached files from a handler's name table and an app index, and
 * turns a cached picture into a texture or sprite. A missing data directory becomes an empty path,
 * which LoadPNG() answers with null and SpriteFromTex2d() passes on.
 */
#include "game/promotion/cache_utils.h"

#include "platform/core/engine.h"
#include "platform/media/picture_decoder.h"

namespace promo {

std::string pictureName(const HandlerNames& n, int index) {
  return std::string(n.picturePrefix) + std::to_string(index) + ".png";
}

std::string videoName(const HandlerNames& n, int index) {
  return std::string(n.videoPrefix ? n.videoPrefix : "") + std::to_string(index) + ".mp4";
}

std::string pathOf(const std::string& name) {
  sp::DataDir* dir = sp::engine().dataDir();
  return dir ? dir->pathOf(name).string() : std::string();
}

bool fileExists(const std::string& name) {
  sp::DataDir* dir = sp::engine().dataDir();
  return dir && dir->exists(name);
}

std::shared_ptr<sp::Texture> LoadPNG(const std::string& filePath) {
  if (filePath.empty()) return nullptr;
  return sp::loadPicture(filePath);
}

std::shared_ptr<sp::Sprite> SpriteFromTex2d(const std::shared_ptr<sp::Texture>& texture) {
  if (!texture) return nullptr;
  // The sprite gets its own texture object, so changing the copy's fields leaves the caller's
  // texture as it was.
  auto copy = std::make_shared<sp::Texture>(*texture);
  copy->version = 1;
  // The engine's sprites are drawn to their image's rectangle: pivot and pixels per unit have
  // no other use here.
  return sp::makeSprite(std::move(copy));
}

}  // namespace promo
