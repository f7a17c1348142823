#pragma once
// A small rasteriser for the kit's generated art: shapes are signed distance functions in a
// square -1..1 frame (+y up, negative inside), painted in layers into an RGBA texture with one
// pixel of anti-aliasing at the edges.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/image.h"

namespace kit::art {

using sp::Vec2;
using Shape = std::function<float(Vec2)>;

// Primitives.
float circle(Vec2 p, Vec2 centre, float radius);
float box(Vec2 p, Vec2 centre, Vec2 half, float radius = 0.0f);
float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
float polygon(Vec2 p, const std::vector<Vec2>& points);
float ring(float d, float halfWidth);  // the outline of a shape
// A regular star with n points, its outer tip upwards.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner, int n = 5);
Vec2 rotate(Vec2 p, float degrees);

inline float unite(float a, float b) { return std::min(a, b); }
inline float subtract(float a, float b) { return std::max(a, -b); }
inline float intersect(float a, float b) { return std::max(a, b); }

struct Layer {
  Shape shape;
  sp::Color top;
  sp::Color bottom;  // vertical gradient over the frame; same as top for a flat colour
};

// Paints the layers bottom to top into a size x size texture.
std::shared_ptr<sp::Texture> paint(const std::vector<Layer>& layers, int size, std::string name);
// One white shape on transparency, to be tinted by the image colour.
std::shared_ptr<sp::Texture> mask(const Shape& shape, int size, std::string name);

}  // namespace kit::art
