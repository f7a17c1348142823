#include "platform/render/pixels.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sp {

void writePng(const std::filesystem::path& file, const RgbaPixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.data.size() != size_t(pixels.width) * size_t(pixels.height) * 4)
    throw std::runtime_error("writePng: no pixels to write to " + file.string());
  // Encoded in memory and written here: stb's own file writer ignores a failed write, so a
  // full disk would leave a truncated picture reported as saved.
  std::string png;
  auto append = [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<const char*>(data), size_t(size)); };
  if (!stbi_write_png_to_func(append, &png, pixels.width, pixels.height, 4, pixels.data.data(), pixels.width * 4))
    throw std::runtime_error("writePng: cannot encode " + file.string());
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) throw std::runtime_error("writePng: cannot write " + file.string() + ": " + std::strerror(errno));
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  const int error = written ? 0 : errno;
  if (std::fclose(f) != 0 || !written)
    throw std::runtime_error("writePng: cannot write " + file.string() + ": " + std::strerror(written ? errno : error));
}

}  // namespace sp
