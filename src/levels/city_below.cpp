#include "levels/city_below.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"

using sp::Color;
using sp::Mat4;
using sp::MeshInstance;
using sp::Vec2;
using sp::Vec3;

namespace levels {
namespace {

MeshInstance box(Vec3 centre, Vec3 size, Color color, uint8_t tier = 0) {
  MeshInstance m;
  m.model = glm::scale(glm::translate(Mat4(1.0f), centre), size);
  m.color = color;
  m.tier = tier;
  return m;
}

Color varied(Color c, sp::Random& rng, float lo = 0.9f, float hi = 1.06f) {
  const float k = rng.range(lo, hi);
  return {c.r * k, c.g * k, c.b * k, 1.0f};
}

// Tints over each style's own colours: near white, so the texture's brick or glass shows.
Color tintFor(FacadeStyle style, sp::Random& rng) {
  static const Color kBrick[] = {
      {1.0f, 1.0f, 1.0f, 1}, {1.0f, 0.88f, 0.82f, 1}, {0.82f, 0.76f, 0.72f, 1}, {1.08f, 0.98f, 0.8f, 1}};
  static const Color kConcrete[] = {
      {1.0f, 1.0f, 1.0f, 1}, {0.98f, 0.94f, 0.86f, 1}, {0.86f, 0.9f, 0.95f, 1}, {0.74f, 0.74f, 0.76f, 1}};
  static const Color kGlass[] = {
      {0.72f, 0.86f, 1.05f, 1}, {0.7f, 0.96f, 0.88f, 1}, {1.02f, 0.86f, 0.68f, 1}, {0.92f, 0.94f, 0.98f, 1}};
  static const Color kPainted[] = {{1.0f, 0.86f, 0.56f, 1}, {0.96f, 0.68f, 0.62f, 1}, {0.68f, 0.86f, 0.74f, 1},
                                   {0.68f, 0.8f, 0.96f, 1}, {0.98f, 0.96f, 0.88f, 1}, {0.88f, 0.56f, 0.44f, 1}};
  switch (style) {
    case FacadeStyle::Brick: return varied(kBrick[rng.range(0, int(std::size(kBrick)))], rng);
    case FacadeStyle::Concrete: return varied(kConcrete[rng.range(0, int(std::size(kConcrete)))], rng);
    case FacadeStyle::Glass: return varied(kGlass[rng.range(0, int(std::size(kGlass)))], rng, 0.95f, 1.05f);
    case FacadeStyle::Painted: break;
  }
  return varied(kPainted[rng.range(0, int(std::size(kPainted)))], rng);
}

// What a district builds: how its lots are cut, how tall, in which styles, with which roofs.
struct Manner {
  int lotsPerSide[2];  // lots along a block's side, the range
  float fill[2];       // of a lot's side the building takes, the range
  float height[3];     // base + spread·r² + core·(near downtown)
  float styleWeights[kFacadeStyles];
  float pitched;          // share of low buildings with a pitched roof
  float garden, helipad;  // shares of flat roofs
  float chimney;          // share of buildings with a chimney
  int towers[2];          // landmark towers, the range
};

const Manner& manner(District d) {
  static const Manner kManners[] = {
      // Downtown: tall blocks in glass and concrete round a core of towers.
      {{1, 3}, {0.62f, 0.95f}, {12.0f, 36.0f, 120.0f}, {0.15f, 0.35f, 0.38f, 0.12f}, 0.05f, 0.18f, 0.25f, 0.0f, {4, 7}},
      // Harbour: brick warehouses and mid-rise blocks, mostly flat roofs.
      {{1, 3}, {0.65f, 0.95f}, {9.0f, 22.0f, 40.0f}, {0.45f, 0.2f, 0.1f, 0.25f}, 0.35f, 0.12f, 0.05f, 0.06f, {1, 3}},
      // Suburbs: small painted and brick houses under pitched roofs, a few taller blocks.
      {{3, 4}, {0.5f, 0.72f}, {6.0f, 5.0f, 16.0f}, {0.4f, 0.05f, 0.0f, 0.55f}, 0.88f, 0.3f, 0.0f, 0.0f, {0, 2}},
      // Industrial: wide low sheds with machinery on the roofs, chimneys.
      {{1, 2}, {0.7f, 0.98f}, {8.0f, 10.0f, 12.0f}, {0.25f, 0.55f, 0.0f, 0.2f}, 0.1f, 0.0f, 0.0f, 0.08f, {0, 2}},
  };
  return kManners[int(d)];
}

FacadeStyle pickStyle(const Manner& m, float height, sp::Random& rng) {
  float w[kFacadeStyles];
  float sum = 0.0f;
  for (int i = 0; i < kFacadeStyles; ++i) {
    w[i] = m.styleWeights[i];
    if (FacadeStyle(i) == FacadeStyle::Glass) w[i] *= height > 45.0f ? 2.5f : 0.6f;  // towers are glass
    sum += w[i];
  }
  float pick = rng.value() * sum;
  for (int i = 0; i < kFacadeStyles; ++i)
    if ((pick -= w[i]) <= 0.0f) return FacadeStyle(i);
  return FacadeStyle::Concrete;
}

// A pitched roof over a w × d box whose top is at `top`: two wedges meeting at a ridge along the
// longer side.
void gable(City& city, Vec2 at, float top, float w, float d, float rise, Color color, uint8_t tier) {
  const bool alongX = w >= d;
  const float span = alongX ? d : w, length = (alongX ? w : d) + 0.6f;
  for (int side = 0; side < 2; ++side) {
    // The wedge's high edge is at its +z: each half turns to face the ridge.
    const float yaw = (alongX ? 0.0f : 90.0f) + (side ? 180.0f : 0.0f);
    const Vec2 out = alongX ? Vec2(0.0f, side ? span / 4 : -span / 4) : Vec2(side ? span / 4 : -span / 4, 0.0f);
    MeshInstance m;
    m.model = glm::scale(glm::rotate(glm::translate(Mat4(1.0f), {at.x + out.x, top + rise / 2, at.y + out.y}),
                                     glm::radians(yaw), sp::kUp),
                         {length, rise, span / 2 + 0.3f});
    m.color = color;
    m.tier = tier;
    city.gables.push_back(m);
  }
}

// A flat roof: a slab inside the parapet and what stands on it; far off, where a roof is a few
// pixels, the wall's own top.
void flatRoof(City& city, const Manner& m, Vec2 at, float top, float w, float d, float height, float away, uint8_t tier,
              sp::Random& rng) {
  const bool detailed = away < 450.0f;
  static const Color kSlabs[] = {Color::rgb(0x8d8a84), Color::rgb(0x55565a), Color::rgb(0xa9a59c),
                                 Color::rgb(0x6f7a80)};
  const float r = rng.value();
  if (height > 60.0f && r < m.helipad) {
    const float pad = std::min(w, d) * 0.8f;
    city.roofs.push_back(box({at.x, top + 0.3f, at.y}, {w - 0.8f, 0.6f, d - 0.8f}, Color::rgb(0x3b3e44), tier));
    city.roofs.push_back(box({at.x, top + 0.65f, at.y}, {pad, 0.1f, pad}, Color::rgb(0xd8b440), tier));
    city.roofs.push_back(box({at.x, top + 0.7f, at.y}, {pad - 1.2f, 0.1f, pad - 1.2f}, Color::rgb(0x44484f), tier));
    // The H.
    const float s = pad * 0.32f;
    city.roofs.push_back(box({at.x - s * 0.45f, top + 0.75f, at.y}, {s * 0.16f, 0.1f, s}, Color::rgb(0xf2f2ee), tier));
    city.roofs.push_back(box({at.x + s * 0.45f, top + 0.75f, at.y}, {s * 0.16f, 0.1f, s}, Color::rgb(0xf2f2ee), tier));
    city.roofs.push_back(box({at.x, top + 0.75f, at.y}, {s * 0.9f, 0.1f, s * 0.16f}, Color::rgb(0xf2f2ee), tier));
    return;
  }
  if (r < m.helipad + m.garden) {
    city.roofs.push_back(
        box({at.x, top + 0.35f, at.y}, {w - 1.0f, 0.7f, d - 1.0f}, varied(Color::rgb(0x5d8c3e), rng), tier));
    const int beds = detailed ? rng.range(1, 4) : 0;
    for (int i = 0; i < beds; ++i) {
      const Vec2 p = at + Vec2(rng.range(-0.3f, 0.3f) * w, rng.range(-0.3f, 0.3f) * d);
      const float s = rng.range(1.5f, 3.5f);
      city.roofs.push_back(box({p.x, top + 1.0f, p.y}, {s, 1.0f, s}, varied(Color::rgb(0x3f6e33), rng), tier));
    }
    return;
  }
  if (away > 650.0f) return;
  city.roofs.push_back(box({at.x, top + 0.25f, at.y}, {w - 0.6f, 0.5f, d - 0.6f},
                           varied(kSlabs[rng.range(0, int(std::size(kSlabs)))], rng), tier));
  const int units = detailed ? rng.range(1, 3 + int(std::min(w, d) / 16.0f)) : 0;
  for (int i = 0; i < units; ++i) {
    const Vec2 p = at + Vec2(rng.range(-0.32f, 0.32f) * w, rng.range(-0.32f, 0.32f) * d);
    const Vec3 s{rng.range(1.5f, 4.5f), rng.range(1.2f, 3.0f), rng.range(1.5f, 4.5f)};
    const Color c = rng.value() < 0.5f ? Color::rgb(0xc8cbcf) : Color::rgb(0x8e9296);
    city.roofs.push_back(box({p.x, top + 0.5f + s.y / 2, p.y}, s, varied(c, rng), tier));
  }
}

uint8_t tierOf(sp::Random& rng) {
  // Of the lots High draws: Low about two fifths, Medium three fifths.
  const float u = rng.value();
  return u < 0.42f ? 0 : u < 0.6f ? 1 : 2;
}

void shuffle(std::vector<MeshInstance>& v, sp::Random& rng) {
  for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[size_t(rng.range(0, int(i)))]);
}

// A broadleaf tree (a trunk under a round crown), a conifer or a bush standing at p.
void tree(City& city, Vec2 p, float ground, float height, uint8_t tier, sp::Random& rng) {
  static const Color kLeaves[] = {Color::rgb(0x4f7d34), Color::rgb(0x3f6e2f), Color::rgb(0x6a8f3a),
                                  Color::rgb(0x5b7f45), Color::rgb(0x7e8f3c)};
  const Color leaves = varied(kLeaves[rng.range(0, int(std::size(kLeaves)))], rng, 0.85f, 1.1f);
  const float kind = rng.value();
  if (kind < 0.2f) {  // a bush
    const float s = rng.range(1.6f, 3.0f);
    city.crowns.push_back(box({p.x, ground + s * 0.3f, p.y}, {s * 1.3f, s * 0.7f, s * 1.2f}, leaves, tier));
    return;
  }
  if (kind < 0.45f) {  // a conifer
    const float w = height * rng.range(0.35f, 0.45f);
    city.conifers.push_back(
        box({p.x, ground + height / 2, p.y}, {w, height, w}, varied(Color::rgb(0x2f5a34), rng), tier));
    return;
  }
  const float crown = height * rng.range(0.5f, 0.7f), trunkTop = height - crown * 0.8f;
  city.trunks.push_back(box({p.x, ground + trunkTop / 2, p.y}, {0.45f, trunkTop, 0.45f}, Color::rgb(0x5a4130), tier));
  city.crowns.push_back(box({p.x, ground + height - crown / 2, p.y}, {crown * 1.1f, crown, crown}, leaves, tier));
}

// Where the district's water lies: a harbour's basin beyond a shore line, a river through the
// city or a lake, chosen from the plan's seed. Measured at a block's middle.
struct Waters {
  int kind = 0;  // 0 none, 1 basin, 2 river, 3 lake
  Vec2 at{0.0f}, dir{1.0f, 0.0f};
  float reach = 0.0f;
  bool covers(Vec2 p) const {
    switch (kind) {
      case 1: return glm::dot(p - at, dir) > 0.0f;
      case 2: return std::abs(glm::dot(p - at, Vec2(-dir.y, dir.x))) < reach;
      case 3: return glm::length(p - at) < reach;
    }
    return false;
  }
};

Waters watersFor(const CityPlan& plan, Vec2 centre, sp::Random& rng) {
  Waters w;
  const float a = rng.range(0.0f, 6.2832f);
  w.dir = {std::cos(a), std::sin(a)};
  const float r = rng.value();
  switch (plan.district) {
    case District::Harbour:
      w.kind = 1;
      w.at = centre + w.dir * rng.range(150.0f, 260.0f);
      break;
    case District::Suburbs:
      w.kind = 3;
      w.at = centre + Vec2(-w.dir.y, w.dir.x) * rng.range(220.0f, 360.0f);
      w.reach = rng.range(100.0f, 150.0f);
      break;
    case District::Downtown:
    case District::Industrial:
      if (r < 0.5f) {
        w.kind = 2;
        w.at = centre + w.dir * rng.range(120.0f, 280.0f);
        w.reach = rng.range(40.0f, 70.0f);
      }
      break;
  }
  return w;
}

// Trees round a park's lawns (off its paths) and a plaza's fountain.
void parkTrees(City& city, const CityPlan& plan, Vec2 middle, bool plaza, sp::Random& rng) {
  const int count = plaza ? 6 : 9;
  for (int i = 0; i < count; ++i) {
    Vec2 p;
    if (plaza) {
      const float a = 6.2832f * float(i) / float(count);
      p = middle + Vec2(std::cos(a), std::sin(a)) * 17.0f;
    } else {
      const Vec2 off{rng.range(-18.0f, 18.0f), rng.range(-18.0f, 18.0f)};
      if (std::abs(off.x - off.y) < 3.0f || std::abs(off.x + off.y) < 3.0f) continue;
      p = middle + off;
    }
    if (distanceToCourse(plan.course, p) < 12.0f) continue;
    tree(city, p, plan.ground, rng.range(7.0f, 12.0f), tierOf(rng), rng);
  }
}

void landmarks(City& city, const CityPlan& plan, const Manner& m, Vec2 centre, float towardsDowntown, sp::Random& rng) {
  const int towers = rng.range(m.towers[0], m.towers[1]);
  for (int i = 0; i < towers; ++i) {
    const float a = towardsDowntown + rng.range(-1.2f, 1.2f);
    const Vec2 at = centre + Vec2(std::cos(a), std::sin(a)) * rng.range(480.0f, 1000.0f);
    if (distanceToCourse(plan.course, at) < 300.0f) continue;
    const float w = rng.range(28.0f, 42.0f), h = rng.range(170.0f, 240.0f);
    const FacadeStyle style = rng.value() < 0.7f ? FacadeStyle::Glass : FacadeStyle::Concrete;
    city.walls[size_t(style)].push_back(box({at.x, plan.ground + h / 2, at.y}, {w, h, w}, tintFor(style, rng)));
    city.walls[size_t(style)].push_back(
        box({at.x, plan.ground + h + 6.0f, at.y}, {w * 0.6f, 12.0f, w * 0.6f}, tintFor(style, rng)));
    city.roofs.push_back(box({at.x, plan.ground + h + 27.0f, at.y}, {1.6f, 30.0f, 1.6f}, Color::rgb(0xd0d4d8)));
  }
}

}  // namespace

District districtForLevel(int number) {
  static const District kByLevel[] = {
      District::Downtown, District::Suburbs,    District::Harbour, District::Industrial, District::Harbour,
      District::Downtown, District::Industrial, District::Suburbs, District::Harbour,    District::Downtown,
      District::Suburbs,  District::Industrial, District::Harbour, District::Suburbs,    District::Downtown};
  return kByLevel[size_t(std::clamp(number, 1, int(std::size(kByLevel))) - 1)];
}

Vec2 courseCentre(const std::vector<Footprint>& course) {
  Vec2 centre{0.0f};
  for (const Footprint& f : course) centre += f.centre / float(course.size());
  return centre;
}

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

City makeCity(const CityPlan& plan) {
  sp::Random rng(plan.seed);
  const Manner& m = manner(plan.district);
  const Vec2 centre = courseCentre(plan.course);
  const float downtownAngle = rng.range(0.0f, 6.2832f);
  const Vec2 downtown = centre + Vec2(std::cos(downtownAngle), std::sin(downtownAngle)) * rng.range(280.0f, 520.0f);

  City city;
  landmarks(city, plan, m, centre, downtownAngle, rng);
  const Waters waters = watersFor(plan, centre, rng);
  constexpr float kGreenReach = 450.0f;          // beyond, trees would be a pixel or two
  const float half = kCityStreet * 0.5f + 3.0f;  // street and pavement
  const int reach = int(std::ceil(plan.radius / kCityBlock));
  const int cbx = int(std::floor(centre.x / kCityBlock)), cbz = int(std::floor(centre.y / kCityBlock));
  for (int bz = cbz - reach; bz <= cbz + reach; ++bz)
    for (int bx = cbx - reach; bx <= cbx + reach; ++bx) {
      const Vec2 middle{(float(bx) + 0.5f) * kCityBlock, (float(bz) + 0.5f) * kCityBlock};
      const float blockFromCentre = glm::length(middle - centre);
      if (blockFromCentre > plan.radius + kCityBlock) continue;
      if (waters.covers(middle)) {
        city.water.push_back(
            box({middle.x, plan.ground + 0.2f, middle.y}, {kCityBlock, 0.4f, kCityBlock}, Color::rgb(0x2a5f78)));
        continue;
      }
      const bool green = blockFromCentre < kGreenReach;
      if (cityParkBlock(bx, bz) || cityPlazaBlock(bx, bz)) {
        if (green) parkTrees(city, plan, middle, cityPlazaBlock(bx, bz), rng);
        continue;
      }
      // Street trees along the block's two near sides (the next blocks plant the others).
      if (green && plan.district != District::Industrial && blockFromCentre < 280.0f)
        for (int i = 0; i < 2; ++i) {
          const float along = kCityBlock * (float(i) + 0.5f) / 2.0f;
          const float kerb = kCityStreet * 0.5f + 1.4f;
          const Vec2 base{float(bx) * kCityBlock, float(bz) * kCityBlock};
          for (Vec2 p : {base + Vec2(along, kerb), base + Vec2(kerb, along)})
            if (distanceToCourse(plan.course, p) > 12.0f)
              tree(city, p, plan.ground, rng.range(6.0f, 9.0f), tierOf(rng), rng);
        }
      const Vec2 origin{float(bx) * kCityBlock + half, float(bz) * kCityBlock + half};
      const float land = kCityBlock - 2.0f * half;
      const int split = rng.range(m.lotsPerSide[0], m.lotsPerSide[1] + 1);
      const float lot = land / float(split);
      for (int lz = 0; lz < split; ++lz)
        for (int lx = 0; lx < split; ++lx) {
          const Vec2 lotCentre = origin + Vec2((float(lx) + 0.5f) * lot, (float(lz) + 0.5f) * lot);
          const float fromCentre = glm::length(lotCentre - centre);
          if (fromCentre > plan.radius) continue;
          const float keep = fromCentre < 700.0f ? 1.0f : 1.0f - 0.6f * (fromCentre - 700.0f) / (plan.radius - 700.0f);
          // High draws every lot kept, so keep what it drew before: three fifths.
          if (rng.value() > keep * 0.6f) continue;
          const float clear = distanceToCourse(plan.course, lotCentre) - lot * 0.5f;
          if (clear < 12.0f) continue;
          const uint8_t tier = tierOf(rng);
          const float w = lot * rng.range(m.fill[0], m.fill[1]), d = lot * rng.range(m.fill[0], m.fill[1]);
          const float core = std::exp(-glm::dot(lotCentre - downtown, lotCentre - downtown) / (260.0f * 260.0f));
          const float r = rng.value();
          float h = m.height[0] + m.height[1] * r * r + m.height[2] * core * rng.value();
          const bool pitched = h < 20.0f && rng.value() < m.pitched;
          const float rise = pitched ? std::min(w, d) * rng.range(0.25f, 0.45f) : 3.5f;
          // Near the course only low roofs, so a falling car never meets one (with a margin for
          // what stands on a roof's edge).
          const float cap = clear < 170.0f
                                ? plan.ceiling - plan.ground - 40.0f * (1.0f - std::min(clear, 150.0f) / 150.0f)
                                : plan.ceiling - plan.ground + 60.0f;
          h = std::clamp(h, 5.0f, std::max(5.0f, cap - rise));
          const Vec2 jitter{rng.range(-1.0f, 1.0f) * (lot - w) * 0.5f, rng.range(-1.0f, 1.0f) * (lot - d) * 0.5f};
          const Vec2 at = lotCentre + jitter;
          const FacadeStyle style = pickStyle(m, h, rng);
          city.walls[size_t(style)].push_back(
              box({at.x, plan.ground + h / 2, at.y}, {w, h, d}, tintFor(style, rng), tier));
          const float top = plan.ground + h;
          if (pitched) {
            static const Color kTiles[] = {Color::rgb(0xa2543c), Color::rgb(0x4f5660), Color::rgb(0x6e4c3c),
                                           Color::rgb(0x5f8a78), Color::rgb(0x8a3f35)};
            gable(city, at, top, w, d, rise, varied(kTiles[rng.range(0, int(std::size(kTiles)))], rng), tier);
          } else {
            flatRoof(city, m, at, top, w, d, h, fromCentre, tier, rng);
          }
          // A yard tree beside a small house.
          if (green && h < 14.0f && lot - w > 5.0f && rng.value() < 0.25f)
            tree(city, at + Vec2((w + (lot - w) * 0.5f) * 0.5f, 0.0f), plan.ground, rng.range(5.0f, 9.0f), tier, rng);
          if (rng.value() < m.chimney) {
            const float s = rng.range(3.0f, 5.0f), tall = std::min(rng.range(18.0f, 34.0f), cap - h);
            if (tall > 4.0f)
              city.roofs.push_back(box({at.x + w * 0.3f, top + tall / 2, at.y - d * 0.3f}, {s, tall, s},
                                       varied(Color::rgb(0x8c4a3a), rng), tier));
          }
        }
    }
  for (auto& walls : city.walls) shuffle(walls, rng);
  shuffle(city.roofs, rng);
  shuffle(city.gables, rng);
  for (auto* green : {&city.trunks, &city.crowns, &city.conifers}) shuffle(*green, rng);
  return city;
}

std::shared_ptr<sp::MeshData> horizonHills(Vec2 centre, float radius, float ground, float height, uint32_t seed) {
  constexpr int kSegments = 240;
  sp::Random rng(seed);
  float phase[4], amp[4];
  const float freq[4] = {3.0f, 7.0f, 13.0f, 29.0f};
  for (int i = 0; i < 4; ++i) {
    phase[i] = rng.range(0.0f, 6.2832f);
    amp[i] = rng.range(0.6f, 1.0f) / float(i + 1);
  }
  auto ridge = [&](float a) {
    float r = 0.0f, n = 0.0f;
    for (int i = 0; i < 4; ++i) {
      r += amp[i] * std::sin(a * freq[i] + phase[i]);
      n += amp[i];
    }
    const float t = 0.5f + 0.5f * r / n;
    return 60.0f + (height - 60.0f) * t * t;
  };
  auto mesh = std::make_shared<sp::MeshData>();
  // Each column: the foot (on the ground, further out), a shoulder and the ridge, whose normals
  // lean towards the middle by the slope.
  for (int i = 0; i <= kSegments; ++i) {
    const float a = 6.2832f * float(i) / float(kSegments);
    const Vec2 out{std::cos(a), std::sin(a)};
    const float top = ridge(a), depth = top * 1.6f;
    const Vec3 inward = -Vec3(out.x, 0.0f, out.y);
    const Vec3 normal = glm::normalize(inward * top + sp::kUp * depth * 0.7f);
    const Vec2 foot = centre + out * (radius - depth * 0.5f), crest = centre + out * (radius + depth * 0.5f);
    mesh->vertices.push_back({{foot.x, ground - 10.0f, foot.y}, normal, {0.0f, 0.0f}});
    mesh->vertices.push_back({{crest.x, ground + top, crest.y}, glm::normalize(normal + sp::kUp * 0.6f), {0.0f, 1.0f}});
  }
  for (uint32_t i = 0; i < kSegments; ++i) {
    const uint32_t f0 = i * 2, c0 = f0 + 1, f1 = f0 + 2, c1 = f0 + 3;
    // Seen from the middle, clockwise.
    mesh->indices.insert(mesh->indices.end(), {f0, f1, c0, f1, c1, c0});
  }
  return mesh;
}

}  // namespace levels
