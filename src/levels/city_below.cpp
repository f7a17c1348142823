/*
 * Builds the city under a course as a flat list of coloured boxes. A few tall landmarks come
 * first, then a grid of blocks is split into lots, and each lot is dropped or given a building
 * according to its distance from the course and from the centre. One generator seeded from the
 * plan makes every random choice, so adding, removing or reordering a draw changes everything
 * generated after it.
 */
#include "levels/city_below.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "levels/world_textures.h"

using sp::Color;
using sp::MeshInstance;
using sp::Vec2;
using sp::Vec3;

namespace levels {
namespace {

// Scales first and moves second, so the size does not stretch the position. Callers pass ground
// plus half the height as the centre to stand a box on the ground.
MeshInstance box(Vec3 centre, Vec3 size, Color color) {
  MeshInstance m;
  m.model = glm::scale(glm::translate(sp::Mat4(1.0f), centre), size);
  m.color = color;
  return m;
}

Color tint(sp::Random& rng) {
  static const Color kPalette[] = {Color::rgb(0xd9d4c7), Color::rgb(0xc2b8a3), Color::rgb(0xb07a5e),
                                   Color::rgb(0x9aa7b4), Color::rgb(0xe6e2d8), Color::rgb(0x8c8f94),
                                   Color::rgb(0xc9a27a), Color::rgb(0x7f98ad)};
  Color c = kPalette[rng.range(0, int(std::size(kPalette)))];
  // The brightest palette channel, 0xe6, is about 0.90, and 1.08 times that is about 0.97, so no
  // clamp is needed.
  const float k = rng.range(0.85f, 1.08f);
  return {c.r * k, c.g * k, c.b * k, 1.0f};
}

}  // namespace

// Gives 0 for a point inside a piece and 1e9 for an empty course, which therefore blocks nothing.
float distanceToCourse(const std::vector<Footprint>& course, Vec2 p) {
  float best = 1e9f;
  for (const Footprint& f : course) {
    const float a = glm::radians(f.yaw), c = std::cos(a), s = std::sin(a);
    const Vec2 d = p - f.centre;
    // Into the piece's own frame (a positive yaw turns +z towards +x).
    const Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    // Only the part beyond the half size counts on each axis: local (8, 14) against half (5, 10)
    // leaves (3, 4), a distance of 5.
    const Vec2 out = glm::max(glm::abs(local) - f.half, Vec2(0.0f));
    best = std::min(best, glm::length(out));
  }
  return best;
}

std::vector<MeshInstance> cityBuildings(const CityPlan& plan) {
  sp::Random rng(plan.seed);
  Vec2 centre{0.0f};
  // Dividing inside the loop means an empty course leaves the centre at the origin and never
  // divides by zero.
  for (const Footprint& f : plan.course) centre += f.centre / float(plan.course.size());
  const float downtownAngle = rng.range(0.0f, 6.2832f);
  const Vec2 downtown = centre + Vec2(std::cos(downtownAngle), std::sin(downtownAngle)) * rng.range(280.0f, 520.0f);

  std::vector<MeshInstance> landmarks, out;
  const int towers = rng.range(3, 6);
  for (int i = 0; i < towers; ++i) {
    const float a = downtownAngle + rng.range(-1.2f, 1.2f);
    const Vec2 at = centre + Vec2(std::cos(a), std::sin(a)) * rng.range(480.0f, 1100.0f);
    // A spot too near the course is dropped, not tried again, so there may be fewer landmarks than
    // drawn.
    if (distanceToCourse(plan.course, at) < 300.0f) continue;
    const float w = rng.range(28.0f, 42.0f), h = rng.range(170.0f, 240.0f);
    // Three boxes stacked without gaps: for a height of 200 the body spans 0 to 200, the cap 200
    // to 212 and the mast 212 to 242 above the ground.
    landmarks.push_back(box({at.x, plan.ground + h / 2, at.y}, {w, h, w}, tint(rng)));
    landmarks.push_back(box({at.x, plan.ground + h + 6.0f, at.y}, {w * 0.6f, 12.0f, w * 0.6f}, tint(rng)));
    landmarks.push_back(box({at.x, plan.ground + h + 27.0f, at.y}, {1.6f, 30.0f, 1.6f}, Color::rgb(0xd0d4d8)));
  }

  const float half = kCityStreet * 0.5f + 3.0f;  // street and pavement
  const int reach = int(std::ceil(plan.radius / kCityBlock));
  // Blocks are counted on a fixed world grid, not from the course centre, so their edges fall on
  // multiples of kCityBlock.
  const int cbx = int(std::floor(centre.x / kCityBlock)), cbz = int(std::floor(centre.y / kCityBlock));
  for (int bz = cbz - reach; bz <= cbz + reach; ++bz)
    for (int bx = cbx - reach; bx <= cbx + reach; ++bx) {
      if (cityParkBlock(bx, bz)) continue;
      const Vec2 origin{float(bx) * kCityBlock + half, float(bz) * kCityBlock + half};
      const float land = kCityBlock - 2.0f * half;
      // A quarter of the blocks hold one large lot; the others hold four.
      const int split = rng.value() < 0.25f ? 1 : 2;
      const float lot = land / float(split);
      for (int lz = 0; lz < split; ++lz)
        for (int lx = 0; lx < split; ++lx) {
          const Vec2 lotCentre = origin + Vec2((float(lx) + 0.5f) * lot, (float(lz) + 0.5f) * lot);
          const float fromCentre = glm::length(lotCentre - centre);
          if (fromCentre > plan.radius) continue;
          // The chance of building is full within 700 and falls to 0.4 at the rim: with a radius
          // of 1500, a lot at 1100 keeps 0.7.
          const float keep = fromCentre < 700.0f ? 1.0f : 1.0f - 0.6f * (fromCentre - 700.0f) / (plan.radius - 700.0f);
          if (rng.value() > keep) continue;
          // Half the lot is taken off because the distance is measured to its centre: 50 away with
          // a lot of 40 leaves 30.
          const float clear = distanceToCourse(plan.course, lotCentre) - lot * 0.5f;
          if (clear < 12.0f) continue;
          const float w = lot * rng.range(0.62f, 0.95f), d = lot * rng.range(0.62f, 0.95f);
          const float core = std::exp(-glm::dot(lotCentre - downtown, lotCentre - downtown) / (260.0f * 260.0f));
          const float r = rng.value();
          // Squaring r makes low roofs common and tall ones rare. The last term raises the
          // downtown, with core falling from 1 to about 0.37 at 260 away.
          float h = 9.0f + 30.0f * r * r + 95.0f * core * rng.value();
          // Near the course only low roofs, so a falling car never meets one.
          const float cap = clear < 150.0f ? plan.ceiling - plan.ground - 40.0f * (1.0f - clear / 150.0f)
                                           : plan.ceiling - plan.ground + 60.0f;
          // The inner maximum keeps the upper bound from dropping below 6, as clamp requires
          // ordered bounds. At a clearance of 75 the cap lies 20 under the ceiling.
          h = std::clamp(h, 6.0f, std::max(6.0f, cap));
          // The shift is at most half the spare width, so a building stays within its lot: 30 wide
          // in a lot of 40 moves up to 5 either way.
          const Vec2 jitter{rng.range(-1.0f, 1.0f) * (lot - w) * 0.5f, rng.range(-1.0f, 1.0f) * (lot - d) * 0.5f};
          const Vec2 at = lotCentre + jitter;
          out.push_back(box({at.x, plan.ground + h / 2, at.y}, {w, h, d}, tint(rng)));
        }
    }
  // A full shuffle removes the grid order, so any leading part of the list is spread over the
  // city; the landmarks stay in front.
  for (size_t i = out.size(); i > 1; --i) std::swap(out[i - 1], out[size_t(rng.range(0, int(i)))]);
  landmarks.insert(landmarks.end(), out.begin(), out.end());
  return landmarks;
}

}  // namespace levels
