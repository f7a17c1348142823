#pragma once
// Pictures in memory: RGBA8 pixels, decoded from PNG or JPEG, and sprites cut from them.
// The renderer uploads a texture the first time it draws it (and again when version changes).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row 0 is the top row
  std::string name;
  uint32_t version = 1;  // bump after changing pixels
  // A picture made by code may come unpainted, its size known: the painter fills rgba when the
  // pixels are first wanted (the renderer's first upload), so runs that draw nothing never
  // pay for it. It is kept, so the pixels can go once uploaded and come back if wanted again.
  std::function<void(Texture&)> painter = nullptr;
  // Pixels that never come to memory (the browser's video element): when set, the renderer
  // calls it, instead of uploading rgba, with its texture bound, to put width x height pixels in.
  std::function<void()> fill = nullptr;

  // Runs the painter if the pixels are not there; nothing for a picture that has them.
  void paint();
  // Frees a painted picture's pixels (the renderer has its own copy); paint() makes them again.
  void dropPaintedPixels();
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  // Region in texture pixels; the whole texture when width or height is 0.
  int x = 0, y = 0, width = 0, height = 0;
  std::string name;
};

// Bounded: pictures above kMaxImagePixels are refused rather than decoded.
inline constexpr int64_t kMaxImagePixels = 4096LL * 4096LL;

// PNG or JPEG bytes into a texture; nullopt (with error set) when they are not a picture.
std::optional<Texture> decodeImage(std::string_view bytes, std::string* error = nullptr);
std::shared_ptr<Sprite> makeSprite(std::shared_ptr<Texture> texture, std::string name = {});

}  // namespace sp
