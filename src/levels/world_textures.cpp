#include "levels/world_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/parallel_rows.h"
#include "platform/media/image.h"

using sp::Texture;

namespace levels {
namespace {

struct Rgb {
  float r, g, b;
};
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// Unsigned arithmetic wraps on overflow by definition, so the same x, y and seed give the same
// bits everywhere.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps the low 16 bits, so the result runs from 0 to 1 with both ends included.
float white(int x, int y, uint32_t seed) { return float(hash(uint32_t(x), uint32_t(y), seed) & 0xffffu) / 65535.0f; }

// Value noise tiling every `period` cells, octaves doubling up to the texture's size.
float noise(float x, float y, int period, uint32_t seed) {
  auto at = [&](int ix, int iy) {
    return white((ix % period + period) % period, (iy % period + period) % period, seed);
  };
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - float(ix), fy = y - float(iy);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}
float fbm(int x, int y, int size, int cells, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o, cells *= 2, amp *= 0.5f) {
    const float f = float(cells) / float(size);
    sum += amp * noise(float(x) * f, float(y) * f, cells, seed + uint32_t(o));
    norm += amp;
  }
  return sum / norm;
}

template <typename F> std::shared_ptr<Texture> paint(const char* name, int w, int h, F&& pixel) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->name = name;
  // Painted when first drawn: headless runs never draw them.
  t->painter = [w, h, pixel](Texture& tex) {
    tex.rgba.resize(size_t(w) * size_t(h) * 4);
    sp::forEachRowBand(h, w, [&](int begin, int end) {
      for (int y = begin; y < end; ++y)
        for (int x = 0; x < w; ++x) {
          float alpha = 1.0f;
          const Rgb c = pixel(x, y, alpha);
          uint8_t* p = &tex.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
          p[0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
          p[1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
          p[2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
          p[3] = uint8_t(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
        }
    });
  };
  return t;
}

// Asphalt: a fine grain with a warm or cool cast in broad patches, and chips of stone in a few
// colours (grey, ochre, rust) where the binder has worn off them.
Rgb asphaltAt(int x, int y, int size, uint32_t seed) {
  const float grain = fbm(x, y, size, 8, 4, seed);
  const float cast = fbm(x, y, size, 2, 2, seed + 3) - 0.5f;
  const float v = 0.22f + 0.08f * (grain - 0.5f);
  // Each grain of the mix is a little warmer or cooler than the next.
  const float warm = white(x, y, seed + 7) - 0.5f, cool = white(x, y, seed + 8) - 0.5f;
  Rgb c{v * (1.0f + 0.16f * cast + 0.1f * warm), v, v * (1.05f - 0.18f * cast + 0.12f * cool)};
  const float speck = white(x, y, seed + 9);
  if (speck > 0.9f) {
    static const Rgb kChips[] = {{0.36f, 0.36f, 0.35f}, {0.42f, 0.35f, 0.26f}, {0.37f, 0.27f, 0.22f},
                                 {0.30f, 0.32f, 0.37f}, {0.48f, 0.47f, 0.44f}, {0.29f, 0.31f, 0.27f}};
    const uint32_t k = hash(uint32_t(x), uint32_t(y), seed + 10);
    return scale(mix(c, kChips[k % 6], 0.6f), 0.85f + 0.25f * float((k >> 8) & 255u) / 255.0f);
  }
  return speck < 0.05f ? scale(c, 0.72f) : c;
}

bool inside(float v, float lo, float hi) { return v >= lo && v < hi; }

// Paint on asphalt chips off where the wear noise is low, and is dirtier where it is thin.
Rgb painted(Rgb ground, Rgb paint, float wear) {
  if (wear < 0.3f) return mix(ground, paint, 0.25f);
  return mix(ground, scale(paint, 0.88f + 0.12f * wear), std::min(1.0f, wear * 1.4f));
}

// A lane's two wheel tracks (polished darker by tyres) and the oil dripped between them.
Rgb laneWear(Rgb c, float u, float lane, int x, int y, int size) {
  const float d = std::abs(u - lane);
  const float track = std::max(0.0f, 1.0f - std::abs(d - 0.09f) / 0.045f);
  c = mix(c, Rgb{c.r * 0.8f, c.g * 0.82f, c.b * 0.9f}, track * 0.7f);
  const float oil = std::clamp((fbm(x, y, size, 16, 3, 17) - 0.55f) * 5.0f, 0.0f, 1.0f) * std::max(0.0f, 1.0f - d / 0.04f);
  return mix(c, Rgb{0.12f, 0.10f, 0.09f}, oil * 0.8f);
}

// The road, across its width and 8 m along: asphalt worn in the wheel tracks, grit and dust
// along the kerbs, a repaired patch with sealed joints, tar-filled cracks, white edge lines and a
// dashed yellow centre line, their paint chipped.
std::shared_ptr<Texture> road() {
  constexpr int kW = 256, kH = 256;
  const Rgb whiteLine{0.92f, 0.92f, 0.88f}, yellow{0.96f, 0.76f, 0.18f};
  return paint("road", kW, kH, [=](int x, int y, float&) {
    const float u = (float(x) + 0.5f) / kW, v = (float(y) + 0.5f) / kH;
    Rgb c = asphaltAt(x, y, kW, 11);
    // The patch: newer, blacker and smoother asphalt, its edge sealed with tar.
    const float ragged = 0.012f * (fbm(x, y, kW, 32, 2, 14) - 0.5f);
    const bool patch = inside(u + ragged, 0.6f, 0.84f) && inside(v - ragged, 0.58f, 0.8f);
    if (patch) {
      c = mix(c, Rgb{0.17f, 0.17f, 0.19f}, 0.55f);
      if (!inside(u + ragged, 0.605f, 0.835f) || !inside(v - ragged, 0.585f, 0.795f)) c = scale(c, 0.6f);
    }
    c = laneWear(laneWear(c, u, 0.27f, x, y, kW), u, 0.73f, x, y, kW);
    // Cracks: a thin isoline of one noise, where a second lets it show, filled with tar.
    const float crack = std::abs(fbm(x, y, kW, 6, 3, 19) - 0.5f);
    if (!patch && crack < 0.006f && fbm(x, y, kW, 3, 2, 21) > 0.55f) c = mix(c, Rgb{0.08f, 0.08f, 0.085f}, 0.65f);
    // Grit and dust washed to the kerbs, and their shade.
    const float edge = std::min(u, 1.0f - u);
    const float dust = std::max(0.0f, 1.0f - edge / 0.06f) * (0.6f + 0.4f * fbm(x, y, kW, 32, 2, 15));
    c = mix(c, Rgb{0.36f, 0.32f, 0.27f}, dust * 0.55f);
    c = scale(c, 0.7f + 0.3f * std::min(1.0f, edge / 0.025f));
    const float wear = fbm(x, y, kW, 32, 3, 5);
    if (inside(u, 0.035f, 0.065f) || inside(u, 0.935f, 0.965f)) c = painted(c, whiteLine, wear);
    if (inside(u, 0.49f, 0.51f) && v < 0.45f) c = painted(c, yellow, wear);
    return c;
  });
}

std::shared_ptr<Texture> asphalt() {
  return paint("asphalt", 256, 256, [](int x, int y, float&) { return asphaltAt(x, y, 256, 23); });
}

// The parking bay's coat: near white, so its colour shows, with anti-slip grit, tyre marks and
// the scuffs of cars turning in.
std::shared_ptr<Texture> bay() {
  constexpr int kS = 128;
  return paint("bay", kS, kS, [](int x, int y, float&) {
    float v = 0.86f + 0.1f * (fbm(x, y, kS, 8, 3, 101) - 0.5f);
    const float grit = white(x, y, 102);
    if (grit > 0.9f) v += 0.08f;
    if (grit < 0.08f) v -= 0.12f;
    const float scuff = std::clamp((fbm(x, y, kS, 4, 3, 103) - 0.58f) * 3.0f, 0.0f, 1.0f);
    return scale(Rgb{v, v, v * 0.98f}, 1.0f - 0.35f * scuff);
  });
}

// Red and white blocks, each its own shade (the sun fades some), with chipped corners where the
// concrete shows, rubber left by tyres, and a joint between blocks.
std::shared_ptr<Texture> kerb() {
  constexpr int kW = 128, kH = 32, kBlock = kW / 2;
  return paint("kerb", kW, kH, [](int x, int y, float&) {
    const int block = x / kBlock, lx = x % kBlock;
    const float fade = white(block, 0, 33);
    Rgb c = block == 0 ? mix(Rgb{0.80f, 0.11f, 0.09f}, Rgb{0.86f, 0.24f, 0.20f}, fade)
                       : mix(Rgb{0.94f, 0.93f, 0.89f}, Rgb{0.88f, 0.88f, 0.84f}, fade);
    const float grime = 0.88f + 0.12f * fbm(x, y, kW, 8, 3, 31);
    c = scale(c, grime);
    if (fbm(x, y, kW, 16, 3, 35) > 0.74f) c = Rgb{0.58f, 0.57f, 0.54f};  // paint chipped off the concrete
    const float rubber = std::clamp((fbm(x, y, kW, 8, 2, 37) - 0.6f) * 4.0f, 0.0f, 1.0f);
    c = mix(c, Rgb{0.1f, 0.1f, 0.1f}, rubber * 0.45f);
    if (lx < 2) c = scale(c, 0.55f);  // the joint
    return c;
  });
}

// Black and white diagonal stripes (the white takes the piece's colour), scuffed and chipped.
std::shared_ptr<Texture> hazard() {
  constexpr int kS = 128;
  return paint("hazard", kS, kS, [](int x, int y, float&) {
    const bool stripe = ((x + y) % kS) < kS / 2;
    const float grime = 0.86f + 0.14f * fbm(x, y, kS, 8, 3, 41);
    Rgb c = stripe ? Rgb{1.0f, 0.98f, 0.94f} : Rgb{0.12f, 0.12f, 0.14f};
    // The stripes' edges soften into each other a texel either side.
    const int d = (x + y) % (kS / 2);
    if (d == 0 || d == kS / 2 - 1) c = mix(c, Rgb{0.5f, 0.48f, 0.46f}, 0.4f);
    if (fbm(x, y, kS, 16, 3, 43) > 0.78f) c = Rgb{0.52f, 0.5f, 0.47f};  // bare metal
    const float scuff = std::clamp((fbm(x, y, kS, 4, 3, 45) - 0.6f) * 3.0f, 0.0f, 1.0f);
    return scale(mix(c, Rgb{0.2f, 0.17f, 0.15f}, scuff * 0.5f), grime);
  });
}

std::shared_ptr<Texture> concrete() {
  constexpr int kS = 128;
  return paint("concrete", kS, kS, [](int x, int y, float&) {
    float v = 0.70f + 0.16f * (fbm(x, y, kS, 4, 5, 51) - 0.5f) + 0.04f * (white(x, y, 52) - 0.5f);
    if (y % (kS / 4) == 0) v -= 0.08f;  // formwork boards
    // Rain streaks down from the boards' joints, a little warmer.
    const float streak = std::clamp((fbm(x, 0, kS, 16, 2, 53) - 0.6f) * 4.0f, 0.0f, 1.0f);
    return mix(Rgb{v, v * 0.99f, v * 0.96f}, Rgb{v * 0.8f, v * 0.76f, v * 0.7f}, streak * 0.6f);
  });
}

// Galvanised steel: a spangle of crystals in slightly different greys, the groove of a W-beam,
// and rust run down from the bolts.
std::shared_ptr<Texture> metal() {
  constexpr int kS = 64;
  return paint("metal", kS, kS, [](int x, int y, float&) {
    const float spangle = white(x / 3, y / 3, 62) - 0.5f;
    float v = 0.74f + 0.08f * (fbm(x, y, kS, 4, 3, 61) - 0.5f) + 0.04f * spangle;
    if (y > kS * 0.42f && y < kS * 0.58f) v -= 0.18f;  // the groove of a W-beam
    if (y < 3 || y > kS - 4) v += 0.08f;
    const Rgb steel{v, v * 1.01f, v * 1.05f};
    const float rust = std::clamp((fbm(x, 0, kS, 8, 2, 63) + 0.2f * fbm(x, y, kS, 8, 2, 64) - 0.72f) * 4.0f, 0.0f, 1.0f);
    return mix(steel, Rgb{0.55f, 0.36f, 0.24f}, rust * 0.55f);
  });
}

// A window pane: the sky's reflection, lighter at the top; at dusk some rooms are lit (alpha 1:
// they glow) and the rest mirror the dusk. Rooms span two window bays, and lit ones are amber
// rather than white, so from afar a facade glows in patches instead of flickering pixel by pixel.
Rgb pane(float up, float r, uint32_t room, bool dusk, float& alpha) {
  if (dusk && white(int(room), int(room >> 8), 73) < 0.42f) {
    alpha = 1.0f;
    const Rgb warm = mix(Rgb{1.0f, 0.62f, 0.28f}, Rgb{0.95f, 0.82f, 0.58f}, white(int(room), 3, 74));
    return scale(warm, 0.5f + 0.12f * up);
  }
  const float sky = 0.25f + 0.35f * up + 0.15f * r;
  return dusk ? Rgb{sky * 0.5f, sky * 0.42f, sky * 0.62f} : Rgb{sky * 0.55f, sky * 0.7f, sky * 0.88f};
}

// kFacadeCells² window cells (storeys by bays) of one wall style; the top-left texels are plain
// wall (roofs sample them). Colours are near white where the building's tint should show.
std::shared_ptr<Texture> facade(FacadeStyle style, bool dusk) {
  static const char* const kNames[2][kFacadeStyles] = {
      {"facade brick", "facade concrete", "facade glass", "facade painted"},
      {"facade brick dusk", "facade concrete dusk", "facade glass dusk", "facade painted dusk"}};
  constexpr int kS = 256, kCell = kS / kFacadeCells;
  return paint(kNames[dusk][int(style)], kS, kS, [style, dusk](int x, int y, float& alpha) {
    const int cx = x / kCell, cy = y / kCell, lx = x % kCell, ly = y % kCell;
    const float grain = fbm(x, y, kS, 8, 3, 71) - 0.5f;
    const uint32_t room = uint32_t(cx / 2) * 8u + uint32_t(cy);
    const float r = white(cx, cy, 72);
    alpha = 0.0f;
    switch (style) {
      case FacadeStyle::Brick: {
        const bool window = lx >= 9 && lx < 23 && ly >= 10 && ly < 26;
        if (window) {
          if (lx == 9 || lx == 22 || ly == 10 || ly == 25 || lx == 16) return Rgb{0.9f, 0.88f, 0.84f};  // frame
          return pane(1.0f - float(ly - 10) / 16.0f, r, room, dusk, alpha);
        }
        if (ly >= 7 && ly < 10 && lx >= 8 && lx < 24) return Rgb{0.78f, 0.74f, 0.66f};  // the stone lintel
        const int course = y / 4, shift = (course % 2) * 4;
        if (y % 4 == 0 || (x + shift) % 8 == 0) return Rgb{0.72f, 0.68f, 0.62f};  // mortar
        const float b = 0.9f + 0.2f * white((x + shift) / 8, course, 75) + 0.15f * grain;
        return scale(Rgb{0.66f, 0.34f, 0.25f}, b);
      }
      case FacadeStyle::Concrete: {
        if (ly >= 11 && ly < 25 && lx >= 2 && lx < 30) {  // a ribbon of glass along the storey
          if (lx == 16 || lx == 2 || lx == 29) return Rgb{0.35f, 0.36f, 0.38f};
          return pane(1.0f - float(ly - 11) / 14.0f, r, room, dusk, alpha);
        }
        float v = 0.8f + 0.12f * grain;
        if (ly == 0 || ly == 31 || x % 64 == 0) v -= 0.12f;  // panel joints
        return Rgb{v, v * 0.99f, v * 0.97f};
      }
      case FacadeStyle::Glass: {
        if (ly < 5) return scale(Rgb{0.42f, 0.44f, 0.47f}, 1.0f + 0.2f * grain);  // the floor slab's band
        if (lx % 16 == 0) return Rgb{0.5f, 0.52f, 0.55f};                         // mullions
        const uint32_t p = uint32_t(cx * 2 + lx / 16) * 8u + uint32_t(cy);
        const float up = 1.0f - float(ly - 5) / 27.0f;
        // Panes reflect a little of the next tower: a soft diagonal band.
        const float band = 0.12f * std::sin(float(x + 2 * y) * 0.05f);
        Rgb c = pane(up, white(int(p), 9, 76) + band, room, dusk, alpha);
        return alpha > 0.5f ? c : scale(c, 1.25f);
      }
      case FacadeStyle::Painted: {
        const bool window = lx >= 11 && lx < 21 && ly >= 8 && ly < 25;
        if (window) {
          if (lx == 11 || lx == 20 || ly == 8 || ly == 16) return Rgb{0.95f, 0.95f, 0.93f};  // frame and transom
          return pane(1.0f - float(ly - 8) / 17.0f, r, room, dusk, alpha);
        }
        if ((lx >= 6 && lx < 11) || (lx >= 21 && lx < 26)) {  // shutters
          if (ly >= 8 && ly < 25) return scale(Rgb{0.45f, 0.55f, 0.5f}, (ly % 3 == 0) ? 0.8f : 1.0f);
        }
        if (ly >= 25 && ly < 27 && lx >= 9 && lx < 23) return Rgb{0.98f, 0.97f, 0.95f};  // sill
        const float v = 0.92f + 0.08f * grain;
        return Rgb{v, v, v * 0.98f};
      }
    }
    return Rgb{1.0f, 0.0f, 1.0f};
  });
}

std::shared_ptr<Texture> city() {
  constexpr int kS = 512;
  constexpr float kMetre = float(kS) / kCityTile;
  return paint("city", kS, kS, [](int x, int y, float&) {
    const float mx = (float(x) + 0.5f) / kMetre, mz = (float(y) + 0.5f) / kMetre;
    const int bx = int(mx / kCityBlock), bz = int(mz / kCityBlock);
    const float lx = std::fmod(mx, kCityBlock), lz = std::fmod(mz, kCityBlock);
    const float half = kCityStreet * 0.5f;
    const float dx = std::min(lx, kCityBlock - lx), dz = std::min(lz, kCityBlock - lz);
    const float grain = fbm(x, y, kS, 32, 3, 81);
    if (dx < half || dz < half) {  // street, with a dashed centre line and crossings
      const bool centre = (dx < 0.4f && dz > half && std::fmod(mz, 8.0f) < 4.0f) ||
                          (dz < 0.4f && dx > half && std::fmod(mx, 8.0f) < 4.0f);
      const float v = 0.24f + 0.05f * grain;
      return centre ? Rgb{0.8f, 0.78f, 0.6f} : Rgb{v, v, v * 1.05f};
    }
    if (dx < half + 2.5f || dz < half + 2.5f) return Rgb{0.62f, 0.61f, 0.58f};  // pavement
    if (cityParkBlock(bx, bz)) {                                                // lawns crossed by paths
      const float g = 0.8f + 0.4f * grain;
      const float px = lx - kCityBlock / 2, pz = lz - kCityBlock / 2;
      if (std::abs(px - pz) < 1.2f || std::abs(px + pz) < 1.2f) return Rgb{0.7f, 0.64f, 0.52f};
      return Rgb{0.25f * g, 0.45f * g, 0.19f * g};
    }
    if (cityPlazaBlock(bx, bz)) {  // paving round a fountain
      const float r = std::hypot(lx - kCityBlock / 2, lz - kCityBlock / 2);
      if (r < 5.0f) return Rgb{0.22f, 0.42f, 0.55f};
      if (r < 6.0f) return Rgb{0.85f, 0.83f, 0.78f};
      const bool joint = std::fmod(lx, 2.0f) < 0.12f || std::fmod(lz, 2.0f) < 0.12f;
      const float v = (joint ? 0.6f : 0.74f) + 0.05f * grain;
      return Rgb{v, v * 0.95f, v * 0.88f};
    }
    // Between the buildings each block has its own ground: paving, lawns, gravel or a car park.
    const float g = 0.9f + 0.2f * grain;
    switch (hash(uint32_t(bx), uint32_t(bz), 83) % 4) {
      case 0: return scale(Rgb{0.5f, 0.48f, 0.45f}, g);
      case 1: return scale(Rgb{0.3f, 0.46f, 0.24f}, g);
      case 2: return scale(Rgb{0.6f, 0.54f, 0.42f}, g);
    }
    const bool bay = std::fmod(lx, 3.0f) < 0.15f && std::fmod(lz, 12.0f) > 2.0f;
    return bay ? Rgb{0.8f, 0.8f, 0.76f} : scale(Rgb{0.3f, 0.3f, 0.32f}, g);
  });
}

// Hillsides seen from afar: meadows and woods in patches, rock and scree where it is steep.
std::shared_ptr<Texture> hills() {
  constexpr int kS = 256;
  return paint("hills", kS, kS, [](int x, int y, float&) {
    const float patches = fbm(x, y, kS, 4, 4, 91), fine = fbm(x, y, kS, 32, 2, 92);
    const Rgb meadow{0.62f, 0.78f, 0.5f}, wood{0.32f, 0.48f, 0.3f}, rock{0.66f, 0.62f, 0.58f};
    Rgb c = mix(meadow, wood, std::clamp((patches - 0.42f) * 5.0f, 0.0f, 1.0f));
    c = mix(c, rock, std::clamp((fbm(x, y, kS, 8, 3, 93) - 0.62f) * 5.0f, 0.0f, 1.0f));
    return scale(c, 0.85f + 0.3f * fine);
  });
}

}  // namespace

bool cityParkBlock(int bx, int bz) {
  // Handles blocks on the negative side: bx = -3 becomes 1. The city texture is painted from this
  // same test, so a caller placing buildings by it agrees with the picture.
  const int x = ((bx % kCityBlocks) + kCityBlocks) % kCityBlocks, z = ((bz % kCityBlocks) + kCityBlocks) % kCityBlocks;
  return (x == 1 && z == 2) || (x == 3 && z == 0);
}

bool cityPlazaBlock(int bx, int bz) {
  const int x = ((bx % kCityBlocks) + kCityBlocks) % kCityBlocks, z = ((bz % kCityBlocks) + kCityBlocks) % kCityBlocks;
  return x == 2 && z == 3;
}

const WorldTextures& worldTextures() {
  static const WorldTextures textures = [] {
    WorldTextures t{road(), asphalt(), bay(), kerb(), hazard(), concrete(), metal(), {}, {}, city(), hills()};
    for (int i = 0; i < kFacadeStyles; ++i) {
      t.facadesDay[size_t(i)] = facade(FacadeStyle(i), false);
      t.facadesDusk[size_t(i)] = facade(FacadeStyle(i), true);
    }
    return t;
  }();
  return textures;
}

}  // namespace levels
