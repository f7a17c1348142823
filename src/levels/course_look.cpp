/*
 * Decides how each part of a level looks and builds the world around it. pieceLook sorts pieces by
 * shape and size alone, and its answer steers the textures, the supports and the guard rails.
 * addScenery runs once per level: it collects supports, rails and reflectors into instance lists
 * straight away, then sets up the ground, the city and the hills, whose geometry is made by
 * callbacks. The city's renderers share one City, built by whichever callback runs first. The
 * remaining functions dress single objects: hurdles, clouds, authored supports and parking
 * markings.
 */
#include "levels/course_look.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "levels/city_below.h"
#include "levels/course_holds.h"
#include "levels/foliage.h"
#include "levels/world_textures.h"
#include "platform/core/object.h"
#include "platform/render/instanced_mesh_renderer.h"

using namespace sp;

namespace levels {
namespace {

constexpr float kSupportSide = 2.2f;
constexpr float kSupportSpacing = 40.0f;
// An upper limit, not the exact distance: guardRail rounds the number of posts up and spreads them
// evenly over each run.
constexpr float kPostSpacing = 2.5f;

float longSide(Vec3 size) { return std::max(size.x, size.z); }
float shortSide(Vec3 size) { return std::min(size.x, size.z); }

// Turns and moves but leaves out the size, so local coordinates under it are in metres from the
// volume's centre.
Mat4 placement(const levels::Volume& v) {
  return glm::translate(Mat4(1.0f), v.position) * glm::toMat4(quatFromEuler(v.rotation));
}

// Lighter than authored: the texture carries the dark of the asphalt.
Color lifted(Color c, float keep) {
  // Each channel keeps only the share `keep` of its distance from white: 0.2 with keep 0.25 gives
  // 1 - 0.8 * 0.25 = 0.8. Alpha passes through unchanged.
  return {1.0f + (c.r - 1.0f) * keep, 1.0f + (c.g - 1.0f) * keep, 1.0f + (c.b - 1.0f) * keep, c.a};
}

// Leaves the renderer's colour alone, so callers that want a tint set it themselves.
void material(MeshRenderer& look, const std::shared_ptr<Texture>& texture, UvMode mode, float repeat) {
  look.texture = texture;
  look.uvMode = mode;
  look.uvScale = repeat;
}

// Besides choosing which pieces get supports, this tells guardRail which neighbours count as the
// road side of a kerb.
bool carriesCars(PieceLook look) {
  return look == PieceLook::Road || look == PieceLook::Platform || look == PieceLook::Ramp;
}

// Supports every 40 m under a piece that cars drive on, unless an authored one stands there.
void supportsFor(const levels::Piece& p, const levels::Level& level, std::vector<MeshInstance>& out) {
  if (!carriesCars(pieceLook(p))) return;
  const Vec3 size = p.volume.size;
  const bool longX = size.x >= size.z;
  // Rounds to the nearest count, with one support at least: 100 m gives 2.5, so 3 supports about
  // 33 m apart, while 50 m gives 1.25, so a single one in the middle.
  const int count = std::max(1, int(std::lround(longSide(size) / kSupportSpacing)));
  const Mat4 at = placement(p.volume);
  for (int i = 0; i < count; ++i) {
    // The middle of each of `count` equal parts, as a fraction of the length from the centre: for
    // 3 supports -1/3, 0 and 1/3.
    const float along = (float(i) + 0.5f) / float(count) - 0.5f;
    // Up to the piece's underside: a support never shows through a deck or a ramp.
    const float under = -size.y / 2;
    const Vec3 local = longX ? Vec3{along * size.x, under, 0.0f} : Vec3{0.0f, under, along * size.z};
    // Going through the piece's placement puts the point on the underside of a tilted or turned
    // piece too. The support itself is then built upright in the level's space.
    const Vec3 top = Vec3(at * Vec4(local, 1.0f));
    bool authored = false;
    // An authored support within 12 m (the larger of 6 and 40 * 0.3), seen from above, replaces
    // this one. Heights are not compared.
    for (const levels::Decoration& d : level.decorations)
      if (isSupport(d) && glm::length(Vec2(d.piece.volume.position.x - top.x, d.piece.volume.position.z - top.z)) <
                              std::max(6.0f, kSupportSpacing * 0.3f))
        authored = true;
    if (authored) continue;
    const float height = top.y - kGroundLevel;
    MeshInstance m;
    m.model = glm::scale(glm::translate(Mat4(1.0f), {top.x, kGroundLevel + height / 2, top.z}),
                         {kSupportSide, height, kSupportSide});
    m.color = Color::rgb(0xc9c6c0);
    out.push_back(m);
  }
}

// Where along a kerb (in its own frame) a hurdle passes through its rail: a gate's bar swinging
// open along it, a slider crossing it. The rail leaves a gap there.
std::vector<Vec2> railGaps(const levels::Piece& kerb, const levels::Level& level, Vec2 band, bool longX) {
  const Mat4 unplace = glm::inverse(placement(kerb.volume));
  std::vector<Vec2> gaps;
  for (const levels::Hurdle& h : level.hurdles)
    for (const Box& b : hurdleSweep(h, 9)) {
      // Starts inside out, so that the first corner sets both ends. The result is the pose's
      // bounding box in the kerb's frame, which for a turned bar is wider than the bar itself.
      Vec3 lo{1e9f}, hi{-1e9f};
      for (Vec3 c : corners(b)) {
        const Vec3 l = Vec3(unplace * Vec4(c, 1.0f));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
      }
      const float across0 = longX ? lo.z : lo.x, across1 = longX ? hi.z : hi.x;
      // Skips poses that miss the strip sideways or stay more than 1 m above or below the kerb's
      // centre.
      if (across1 < band.x || across0 > band.y || hi.y < -1.0f || lo.y > 1.0f) continue;
      // Subtracting (0.3, -0.3) widens the gap by 0.3 m at both ends: 2 to 3 becomes 1.7 to 3.3.
      gaps.push_back(longX ? Vec2(lo.x, hi.x) - Vec2(0.3f, -0.3f) : Vec2(lo.z, hi.z) - Vec2(0.3f, -0.3f));
    }
  return gaps;
}

// Posts flush on the outer side of a kerb (away from the piece it borders) and a W-beam flush on
// them, in runs that stop short of where a hurdle crosses; an amber reflector caps each post.
void guardRail(const levels::Piece& kerb, const levels::Level& level, std::vector<MeshInstance>& out,
               std::vector<MeshInstance>& reflectors) {
  const Vec3 size = kerb.volume.size;
  const bool longX = size.x >= size.z;
  const Vec3 across = longX ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  const Mat4 at = placement(kerb.volume);
  // The zero w keeps the kerb's position out of it: this is a direction, used below to tell which
  // side a deck lies on.
  const Vec3 inWorld = glm::normalize(Vec3(at * Vec4(across, 0.0f)));
  // The rail stays on the positive side when no drivable piece is near enough to decide.
  float side = 1.0f, nearest = 1e9f;
  for (const levels::Piece& p : level.pieces) {
    if (!carriesCars(pieceLook(p))) continue;
    const Vec3 d = p.volume.position - kerb.volume.position;
    const float dist = glm::length(Vec2(d.x, d.z));
    // A piece counts only when its centre is closer than its own long side, so a distant deck
    // can't choose the side.
    if (dist < nearest && dist < longSide(p.volume.size)) {
      nearest = dist;
      // Points away from the nearest deck: if that lies towards +across, the rail goes to -across.
      side = glm::dot(Vec3(d.x, 0.0f, d.z), inWorld) > 0.0f ? -1.0f : 1.0f;
    }
  }
  const float len = longSide(size), half = shortSide(size) / 2;
  const Color steel = Color::rgb(0xd7dde3);
  // Extents are given as along the kerb, up, across it. For a kerb that runs along z the first and
  // last are swapped; `local` must already be in the kerb's own axes.
  auto piece = [&](Vec3 local, Vec3 extent, Color color, std::vector<MeshInstance>& into) {
    const Vec3 sized = longX ? extent : Vec3{extent.z, extent.y, extent.x};
    MeshInstance m;
    m.model = glm::scale(at * glm::translate(Mat4(1.0f), local), sized);
    m.color = color;
    into.push_back(m);
  };
  constexpr float kPost = 0.14f, kBeam = 0.07f;
  const float top = size.y / 2;
  // Stacked outwards from the kerb's face without overlap: with a kerb 0.5 m thick, post centres
  // lie 0.32 m from the kerb's middle and the beam's 0.425 m.
  const Vec3 postAt = across * side * (half + kPost / 2), beamAt = across * side * (half + kPost + kBeam / 2);
  // Ordered low to high on either side, because railGaps compares against x as the lower edge and
  // y as the upper.
  const Vec2 band = side > 0 ? Vec2(half, half + kPost + kBeam) : Vec2(-half - kPost - kBeam, -half);

  // The free runs along the kerb, between the gaps.
  std::vector<Vec2> runs{{-len / 2 + 0.3f, len / 2 - 0.3f}};
  // Cuts the gaps out one after another, each from what the earlier ones left, so overlapping gaps
  // do no harm. A run from -5 to 5 with a gap from 1 to 2 becomes -5 to 1 and 2 to 5; a gap
  // outside a run leaves it whole, and one covering it removes it.
  for (Vec2 gap : railGaps(kerb, level, band, longX)) {
    std::vector<Vec2> left;
    for (Vec2 r : runs) {
      if (gap.x > r.x) left.push_back({r.x, std::min(r.y, gap.x)});
      if (gap.y < r.y) left.push_back({std::max(r.x, gap.y), r.y});
    }
    runs = left;
  }
  for (Vec2 r : runs) {
    const float run = r.y - r.x;
    // Scraps too short for a rail are dropped, including any of zero length left by the cuts.
    if (run < 0.6f) continue;
    // One post more than there are spaces, so both ends get one: a 6 m run needs 3 spaces, hence 4
    // posts 2 m apart. Two at least also keeps the division by posts - 1 valid.
    const int posts = std::max(2, int(std::ceil(run / kPostSpacing)) + 1);
    for (int i = 0; i < posts; ++i) {
      const float t = r.x + run * float(i) / float(posts - 1);
      const Vec3 along = longX ? Vec3{t, 0, 0} : Vec3{0, 0, t};
      // The post reaches from 0.75 m below the kerb's top to 0.25 m above it, where the
      // reflector's underside begins.
      piece(along + postAt + Vec3{0, top - 0.25f, 0}, {kPost, 1.0f, kPost}, steel, out);
      piece(along + postAt + Vec3{0, top + 0.28f, 0}, {0.1f, 0.06f, 0.1f}, Color::rgb(0xffa41c), reflectors);
    }
    const float mid = (r.x + r.y) / 2;
    piece((longX ? Vec3{mid, 0, 0} : Vec3{0, 0, mid}) + beamAt + Vec3{0, top + 0.08f, 0}, {run + kPost, 0.3f, kBeam},
          steel, out);
  }
}

Object& many(Object& parent, const std::string& name, const std::shared_ptr<Texture>& texture, UvMode mode,
             float repeat, std::vector<MeshInstance> instances) {
  Object& o = parent.createChild(name);
  auto& r = o.addComponent<InstancedMeshRenderer>();
  r.texture = texture;
  r.uvMode = mode;
  r.uvScale = repeat;
  // The callback owns the list and hands out a copy on each call, so it can be called again with
  // the same result.
  r.generate = [copies = std::move(instances)] { return copies; };
  return o;
}

}  // namespace

// Wedges are settled first, since their sizes could also fit a deck or a kerb. Whatever fits no
// other test, such as a box 2 m wide, ends up as a Block. A 12 m wide, 1 m thick box is a Road
// from 21.6 m long and a Platform below that. courseHolds relies on these classes too, so moving a
// limit also moves feet, caps and gantries.
PieceLook pieceLook(const levels::Piece& p) {
  const Vec3 s = p.volume.size;
  if (p.shape == levels::Shape::Wedge) return PieceLook::Ramp;
  if (shortSide(s) <= 0.6f && s.y <= 0.9f) return PieceLook::Kerb;
  if (s.y <= 1.6f && shortSide(s) >= 3.0f)
    return longSide(s) >= 1.8f * shortSide(s) ? PieceLook::Road : PieceLook::Platform;
  return PieceLook::Block;
}

void dressPiece(MeshRenderer& look, const levels::Piece& piece) {
  const WorldTextures& t = worldTextures();
  switch (pieceLook(piece)) {
    case PieceLook::Road:
      material(look, t.road, UvMode::Road, kRoadRepeat);
      look.color = lifted(piece.color, 0.25f);
      break;
    case PieceLook::Platform:
      material(look, t.asphalt, UvMode::Metric, kAsphaltRepeat);
      look.color = lifted(piece.color, 0.3f);
      break;
    case PieceLook::Kerb:
      material(look, t.kerb, UvMode::Metric, kKerbRepeat);
      look.color = {1, 1, 1, 1};
      break;
    // The one look that leaves the colour untouched.
    case PieceLook::Ramp: material(look, t.hazard, UvMode::Metric, kHazardRepeat * 2.0f); break;
    case PieceLook::Block:
      material(look, t.concrete, UvMode::Metric, kConcreteRepeat);
      look.color = lifted(piece.color, 0.6f);
      break;
  }
}

void dressHurdle(MeshRenderer& look) { material(look, worldTextures().hazard, UvMode::Metric, kHazardRepeat); }

// Recognises authored supports by form: a non-solid, still box, tall and slim. The rotation must
// be exactly zero, so a box turned even slightly doesn't count.
bool isSupport(const levels::Decoration& d) {
  const Vec3 s = d.piece.volume.size;
  return !d.solid && !d.spin && d.piece.shape == levels::Shape::Box && d.piece.volume.rotation == Vec3(0.0f) &&
         s.y >= 8.0f && longSide(s) <= 4.0f;
}

bool isCloud(const levels::Decoration& d) {
  const Vec3 s = d.piece.volume.size;
  const Color c = d.piece.color;
  return !d.solid && !d.spin && d.piece.shape == levels::Shape::Box && c.r > 0.9f && c.g > 0.9f && c.b > 0.9f &&
         s.y <= 3.0f && shortSide(s) >= 5.0f;
}

// Hides the plain box without removing it and draws the puffs from the same object.
void cloudPuffs(Object& cloud) {
  if (auto* box = cloud.getComponent<MeshRenderer>()) box->setEnabled(false);
  // In the cloud's own unit box: a row of overlapping puffs, the middle ones biggest.
  static const Vec4 kPuffs[] = {{-0.32f, -0.1f, 0.05f, 0.42f},
                                {-0.1f, 0.12f, -0.1f, 0.6f},
                                {0.12f, 0.05f, 0.12f, 0.55f},
                                {0.33f, -0.12f, -0.05f, 0.4f},
                                {0.02f, -0.2f, 0.2f, 0.45f}};
  std::vector<MeshInstance> puffs;
  for (const Vec4& p : kPuffs) {
    MeshInstance m;
    // Width, height and depth are fractions of the box. Height gets the larger factor because
    // clouds, as isCloud picks them, are at most 3 m high but at least 5 m wide, and would flatten
    // the puffs.
    m.model = glm::scale(glm::translate(Mat4(1.0f), Vec3(p)), {p.w, p.w * 2.2f, p.w * 1.4f});
    m.color = Color::rgb(0xf4f7fb);
    puffs.push_back(m);
  }
  auto& r = cloud.addComponent<InstancedMeshRenderer>();
  r.primitive = PrimitiveMesh::Sphere;
  r.glow = 0.35f;
  r.generate = [puffs] { return puffs; };
}

// Keeps the top where it was authored and moves only the bottom. Taking the top from y and height
// alone requires an upright piece, which isSupport ensures.
levels::Piece supportToGround(const levels::Piece& support) {
  levels::Piece p = support;
  const float top = p.volume.position.y + p.volume.size.y / 2;
  p.volume.size.y = top - kGroundLevel;
  p.volume.position.y = (top + kGroundLevel) / 2;
  p.color = Color::rgb(0xc9c6c0);
  return p;
}

void addScenery(Object& levelRoot, const levels::Level& level, int number) {
  const WorldTextures& t = worldTextures();
  const Mood mood = moodForLevel(number);
  Object& scenery = levelRoot.createChild("Scenery");

  std::vector<MeshInstance> supports, rails, reflectors;
  for (const levels::Piece& p : level.pieces) {
    supportsFor(p, level, supports);
    // Kerbs shorter than 2 m get no rail.
    if (pieceLook(p) == PieceLook::Kerb && longSide(p.volume.size) >= 2.0f) guardRail(p, level, rails, reflectors);
  }
  many(scenery, "Supports", t.concrete, UvMode::Metric, kConcreteRepeat, std::move(supports));
// The rails are moved into the call, not read after it (cppcheck reads the chained call as a read).
// cppcheck-suppress accessMoved
  many(scenery, "Guard Rails", t.metal, UvMode::Metric, kMetalRepeat, std::move(rails))
      .getComponent<InstancedMeshRenderer>()
      ->castShadows = true;
  // Unlit: they shine back whatever light there is.
  Object& shining = many(scenery, "Reflectors", {}, UvMode::Mesh, 1.0f, std::move(reflectors));
  shining.getComponent<InstancedMeshRenderer>()->unlit = true;

  Object& ground = scenery.createChild("Ground");
  ground.transform().setLocalPosition({0.0f, kGroundLevel, 0.0f});
  ground.transform().setLocalScale({8000.0f, 1.0f, 8000.0f});
  auto& floor = ground.addComponent<MeshRenderer>();
  floor.primitive = PrimitiveMesh::Plane;
  floor.castShadows = false;
  material(floor, t.city, UvMode::Metric, kCityTile);

  CityPlan plan;
  for (const levels::Piece& p : level.pieces)
    plan.course.push_back(
        {{p.volume.position.x, p.volume.position.z}, {p.volume.size.x / 2, p.volume.size.z / 2}, p.volume.rotation.y});
  // The masts of the spinning decorations reach the ground: no building stands on them either.
  for (const levels::Decoration& d : level.decorations)
    if (d.spin) plan.course.push_back({{d.piece.volume.position.x, d.piece.volume.position.z}, {0.3f, 0.3f}, 0.0f});
  // A level with no pieces and no spinning decorations still gets one footprint of zero size at
  // the origin, so there is a course to measure from below.
  if (plan.course.empty()) plan.course.push_back({});
  plan.ground = kGroundLevel;
  // A height in the level's space like `ground`, not a distance above the streets.
  plan.ceiling = -80.0f;
  // Depends on the level number alone, so a level gets the same city and hills every time: level 1
  // has seed 7936. Unsigned arithmetic lets large numbers wrap harmlessly.
  plan.seed = 7919u * uint32_t(number) + 17u;
  plan.district = districtForLevel(number);
  // Hills beyond the city, well inside the view and the haze, clear of the longest course.
  const Vec2 centre = courseCentre(plan.course);
  float reach = 0.0f;
  // Adding the half diagonal covers a footprint's corners whatever its yaw.
  for (const Footprint& f : plan.course) reach = std::max(reach, glm::length(f.centre - centre) + glm::length(f.half));
  // Up to a reach of 630 m the hills stay at 950 m and the city ends at 700; a reach of 700 pushes
  // them out to 1020 and 770.
  const float hillRadius = std::max(950.0f, reach + 320.0f);
  plan.radius = hillRadius - 250.0f;
  const MoodLook look = moodLook(mood);
  Object& city = scenery.createChild("City");
  // The parts are made together the first time any of them is drawn.
  auto made = std::make_shared<std::optional<City>>();
  // Each callback holds the shared slot and its own copy of the plan, since both outlive this
  // function. The first to run fills the slot; later ones only pick their list from it, so the
  // parts belong to the same city. Finish changing `plan` before this point, or the city won't see
  // it.
  auto part = [made, plan](auto pick) {
    return [made, plan, pick] {
      if (!*made) *made = makeCity(plan);
      return pick(**made);
    };
  };
  for (int i = 0; i < kFacadeStyles; ++i) {
    auto& walls = city.createChild("Walls " + std::to_string(i)).addComponent<InstancedMeshRenderer>();
    walls.texture = mood == Mood::Dusk ? t.facadesDusk[size_t(i)] : t.facadesDay[size_t(i)];
    walls.uvMode = UvMode::Facade;
    walls.uvScale = kFacadeRepeat;
    walls.glow = look.windowGlow;
    walls.generate = part([i](const City& c) { return c.walls[size_t(i)]; });
  }
  city.createChild("Roofs").addComponent<InstancedMeshRenderer>().generate =
      part([](const City& c) { return c.roofs; });
  auto& gables = city.createChild("Gables").addComponent<InstancedMeshRenderer>();
  gables.primitive = PrimitiveMesh::Wedge;
  gables.generate = part([](const City& c) { return c.gables; });
  auto& trunks = city.createChild("Trunks").addComponent<InstancedMeshRenderer>();
  trunks.mesh = trunkMesh();
  trunks.generate = part([](const City& c) { return c.trunks; });
  auto& crowns = city.createChild("Crowns").addComponent<InstancedMeshRenderer>();
  crowns.mesh = crownMesh();
  crowns.surface.sway = 0.3f;
  crowns.generate = part([](const City& c) { return c.crowns; });
  auto& conifers = city.createChild("Conifers").addComponent<InstancedMeshRenderer>();
  conifers.mesh = coniferMesh();
  conifers.surface.sway = 0.4f;
  conifers.generate = part([](const City& c) { return c.conifers; });
  auto& water = city.createChild("Water").addComponent<InstancedMeshRenderer>();
  water.uvMode = UvMode::Water;
  water.surface = {.reflection = 0.9f, .gloss = 0.9f};
  water.generate = part([](const City& c) { return c.water; });

  Object& hills = city.createChild("Hills");
  auto& ridge = hills.addComponent<MeshRenderer>();
  ridge.color = look.hills;
  ridge.castShadows = false;
  material(ridge, t.hills, UvMode::Metric, kHillsRepeat);
  const uint32_t seed = plan.seed;
  // Copies the three values it needs, because the locals are gone by the time it is called.
  ridge.makeLook = [centre, hillRadius, seed](MeshRenderer& r) {
    r.mesh = horizonHills(centre, hillRadius, kGroundLevel, 250.0f, seed);
  };
}

// Builds the letter from four flat bars at a fixed size, 0.62 m by 1.1 m, placed from the
// marking's back edge at -z. For a length of 5 m it spans z from -2.05 to -0.95.
void addParkingSign(Object& marking, Vec2 size, Color color) {
  const float l = size.y;
  const float z0 = -l / 2 + 0.45f, z1 = z0 + 1.1f;  // between the back line and the arrow
  const float x0 = -0.32f, x1 = 0.3f, stroke = 0.16f;
  struct Bar {
    float xa, xb, za, zb;
  };
  // In order: the stem, the top stroke, the middle stroke and the right side of the bowl. The top
  // of the letter is at z1, and the bars overlap at the corners so that no notch shows.
  const Bar bars[] = {{x0, x0 + stroke, z0, z1},
                      {x0, x1, z1 - stroke, z1},
                      {x0, x1, (z0 + z1) / 2 - stroke / 2, (z0 + z1) / 2 + stroke / 2},
                      {x1 - stroke, x1, (z0 + z1) / 2, z1}};
  Object& sign = marking.createChild("P");
  std::vector<MeshInstance> strokes;
  for (const Bar& b : bars) {
    MeshInstance m;
    // Lies from 0.03 to 0.04 above the marking's origin.
    m.model = glm::scale(glm::translate(Mat4(1.0f), {(b.xa + b.xb) / 2, 0.035f, (b.za + b.zb) / 2}),
                         {b.xb - b.xa, 0.01f, b.zb - b.za});
    m.color = color;
    strokes.push_back(m);
  }
  auto& r = sign.addComponent<InstancedMeshRenderer>();
  r.unlit = true;
  r.generate = [strokes] { return strokes; };
}

}  // namespace levels
