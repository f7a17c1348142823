#pragma once
// Pictures that come from outside the game (downloads): PNG and JPEG, decoded with libpng and
// libjpeg-turbo into RGBA textures. The size is read from the header first and anything wider
// or taller than kMaxPictureSide is refused before a pixel is decoded, so a small hostile file
// cannot claim gigabytes. The game's own shipped pictures keep using decodeImage (image.h).
//
//   std::string why;
//   if (auto t = decodePicture(bytes, &why)) ...    // t->width, t->height, t->rgba
//   std::shared_ptr<Texture> tex = loadPicture(path);  // what a LoadPNG needs, see below
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/media/image.h"

namespace sp {

inline constexpr int kMaxPictureSide = 4096;
inline constexpr size_t kMaxPictureFileBytes = 32u << 20;

// PNG or JPEG (told apart by their signatures) into RGBA, row 0 at the top; nullopt with the
// reason in error for anything else, a damaged file or one over the size limit.
std::optional<Texture> decodePicture(std::string_view bytes, std::string* error = nullptr);

// A picture file into a texture: nullptr when the file does not exist; otherwise the decoded
// picture, or, when it does not decode, a 2 x 2 texture (opaque mid grey) and a warning in the
// log ("Picture: <path>: <reason>").
std::shared_ptr<Texture> loadPicture(const std::filesystem::path& file);

}  // namespace sp
