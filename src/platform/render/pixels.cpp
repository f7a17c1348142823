#include "platform/render/pixels.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace sp {

void writePng(const std::filesystem::path& file, const RgbaPixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.data.size() != size_t(pixels.width) * size_t(pixels.height) * 4)
    throw std::runtime_error("writePng: no pixels to write to " + file.string());
  if (!stbi_write_png(file.c_str(), pixels.width, pixels.height, 4, pixels.data.data(), pixels.width * 4))
    throw std::runtime_error("writePng: cannot write " + file.string());
}

}  // namespace sp
