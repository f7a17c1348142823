/*
 * Turns shapes given as distance functions into textures. The primitives return how far a point
 * lies from an edge, and callers combine them into a Shape for a Layer. paint() samples the layers
 * at pixel centres, turns distance into edge coverage and blends them from first to last. The work
 * is deferred: paint() returns a sized texture whose painter fills the pixels later, so whatever a
 * Shape captures by reference must live until then.
 */
#include "scenes/kit/ui_art.h"

#include <algorithm>
#include <cmath>

#include "platform/core/parallel_rows.h"

namespace kit::art {

float circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  // Shrinks the box by the radius, then grows it back to round the corners. With half {0.5, 0.3}
  // and radius 0.1, the centre gives q = {-0.4, -0.2} and a result of -0.2 - 0.1 = -0.3, the
  // distance to the nearer side.
  const Vec2 q = glm::abs(p - centre) - half + Vec2{radius};
  return glm::length(glm::max(q, Vec2{0.0f})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a, ba = b - a;
  // The floor on the divisor lets a == b work: h becomes 0 and the segment is a disc round a.
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

// Needs points whose neighbours differ, since the squared edge length is a divisor below.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
  // Distance to the nearest edge, negative inside by the crossing count.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float ring(float d, float halfWidth) { return std::abs(d) - halfWidth; }

std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int n) {
  std::vector<Vec2> out;
  for (int i = 0; i < n * 2; ++i) {
    const float a = glm::radians(90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(n));
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back(centre + r * Vec2{std::cos(a), std::sin(a)});
  }
  return out;
}

Vec2 rotate(Vec2 p, float degrees) {
  const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

namespace {
// Frame coordinates of a pixel centre: -1..1, +y up.
Vec2 framePoint(int x, int y, int size) {
  const float k = 2.0f / static_cast<float>(size);
  return {(static_cast<float>(x) + 0.5f) * k - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * k};
}
// Half the size converts frame units to pixels, so the edge itself gets 0.5. At size 256, d =
// 1/256 is half a pixel outside and gives 0.
float coverage(float d, int size) { return std::clamp(0.5f - d * static_cast<float>(size) * 0.5f, 0.0f, 1.0f); }
uint8_t byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::shared_ptr<sp::Texture> paint(const std::vector<Layer>& layers, int size, std::string name) {
  auto tex = std::make_shared<sp::Texture>();
  tex->width = tex->height = size;
  tex->name = std::move(name);
  // Painted when first drawn: most pictures of a scene built headless never are.
  tex->painter = [layers, size](sp::Texture& out) {
    out.rgba.resize(static_cast<size_t>(size) * size * 4);
    sp::forEachRowBand(size, size, [&](int begin, int end) {
      for (int y = begin; y < end; ++y)
        for (int x = 0; x < size; ++x) {
          const Vec2 p = framePoint(x, y, size);
          const float t = (1.0f - p.y) * 0.5f;  // 0 at the top, 1 at the bottom
          // Composited premultiplied, stored straight.
          float r = 0, g = 0, b = 0, a = 0;
          for (const Layer& l : layers) {
            const float cov = coverage(l.shape(p), size);
            if (cov <= 0.0f) continue;
            const sp::Color c{l.top.r + (l.bottom.r - l.top.r) * t, l.top.g + (l.bottom.g - l.top.g) * t,
                              l.top.b + (l.bottom.b - l.top.b) * t, l.top.a + (l.bottom.a - l.top.a) * t};
            const float ca = c.a * cov;
            r = c.r * ca + r * (1 - ca);
            g = c.g * ca + g * (1 - ca);
            b = c.b * ca + b * (1 - ca);
            a = ca + a * (1 - ca);
          }
          uint8_t* px = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
          // Undoes the premultiplying; the test avoids 0/0 on empty pixels. One white layer at
          // coverage 0.5 is stored as 255 with alpha 128.
          px[0] = byte(a > 0 ? r / a : 0);
          px[1] = byte(a > 0 ? g / a : 0);
          px[2] = byte(a > 0 ? b / a : 0);
          px[3] = byte(a);
        }
    });
  };
  return tex;
}

std::shared_ptr<sp::Texture> mask(const Shape& shape, int size, std::string name) {
  return paint({{shape, sp::Color{1, 1, 1, 1}, sp::Color{1, 1, 1, 1}}}, size, std::move(name));
}

}  // namespace kit::art
