#pragma once
// RGBA8 pixels, rows from the top; screenshots and CPU-side textures.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sp {

struct RgbaPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> data;  // width * height * 4 bytes

  const uint8_t* at(int x, int y) const { return &data[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

// Throws std::runtime_error naming the file when it cannot be written.
void writePng(const std::filesystem::path& file, const RgbaPixels& pixels);

}  // namespace sp
