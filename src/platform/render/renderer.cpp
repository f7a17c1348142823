/*
 * Backend-independent helpers that check pixel buffer sizes, size the scaled scene image and write
 * a screenshot.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sp {

void checkTexturePixels(int width, int height, std::span<const uint8_t> rgba, TextureFormat format) {
  const size_t bytes = bytesPerPixel(format);
  // The signs are tested first, so a negative size never reaches the casts to size_t, where it
  // would wrap to a huge value.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * bytes)
    throw std::invalid_argument("texture of " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
                                std::to_string(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * bytes) +
                                (format == TextureFormat::Alpha8 ? " bytes of alpha, got " : " bytes of RGBA, got ") +
                                std::to_string(rgba.size()));
}

PixelSize scaledSize(PixelSize window, float scale) {
  const float s = std::clamp(scale, kMinRenderScale, 1.0f);
  // 1281x720 at 0.75 gives 961x540; the floor of 1 keeps a zero-sized window from asking for an
  // image without pixels.
  return {std::max(1, int(std::lround(float(window.width) * s))), std::max(1, int(std::lround(float(window.height) * s)))};
}

void saveScreenshot(Renderer& renderer, const std::filesystem::path& file) {
  writePng(file, renderer.readPixels());
}

}  // namespace sp
