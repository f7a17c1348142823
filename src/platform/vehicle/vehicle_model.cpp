/*
 * Builds the meshes, paint surface and palette texture of a vehicle from its template, and paints
 * three soft alpha pictures. BodyShape turns the template into outline functions of z, with the
 * nose towards +z. The body, cabin, bumpers, lights, mirrors and details all read those functions
 * so that they meet. Most solid parts are rings of points swept by Loft, and flat faces go through
 * quad. Colours become entries of one shared palette, so its texture is made last. vehicleModel
 * keeps each finished model under a fingerprint of its template.
 */
#include "platform/vehicle/vehicle_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/media/image.h"
#include "platform/render/meshes.h"

namespace sp::vehicle {

namespace {

constexpr float kPi = 3.14159265358979f;
// Both the texture's width and the u coordinate from uv() use this size, so entries stay lined up
// with their texels. It is also the limit on distinct colours in one model.
constexpr int kPaletteSize = 64;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Colours by palette entry; each entry is one texel and faces sample its middle.
class Palette {
 public:
  // Returns the existing index when exactly the same colour was added before, so parts of one
  // colour share a texel.
  int entry(Color c) {
    for (size_t i = 0; i < colors_.size(); ++i)
      if (colors_[i] == c) return int(i);
    // A full palette answers 0 for any further new colour. makeVehicleModel adds the body paint
    // first, so such a part comes out in the paint colour.
    if (colors_.size() == kPaletteSize) return 0;
    colors_.push_back(c);
    return int(colors_.size() - 1);
  }
  // The half texel puts the sample in the middle of the entry, away from its neighbours: entry 3
  // of 64 gives u = 3.5 / 64, about 0.055.
  static Vec2 uv(int entry) { return {(float(entry) + 0.5f) / float(kPaletteSize), 0.5f}; }
  std::shared_ptr<Texture> texture(const std::string& name) const {
    auto t = std::make_shared<Texture>();
    t->width = kPaletteSize;
    t->height = 1;
    t->name = name;
    // Filling with 255 makes every texel opaque and leaves unused entries white. The loop below
    // then writes only red, green and blue.
    t->rgba.assign(kPaletteSize * 4, 255);
    for (size_t i = 0; i < colors_.size(); ++i) {
      const Color& c = colors_[i];
      t->rgba[i * 4 + 0] = uint8_t(std::lround(clamp01(c.r) * 255.0f));
      t->rgba[i * 4 + 1] = uint8_t(std::lround(clamp01(c.g) * 255.0f));
      t->rgba[i * 4 + 2] = uint8_t(std::lround(clamp01(c.b) * 255.0f));
    }
    return t;
  }

 private:
  std::vector<Color> colors_;
};

// A flat quad a-b-c-d facing `outward`, in one palette colour; degenerate ones are dropped.
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward, int colour, const Vec3* normals = nullptr) {
  // Each half of the quad has its own cross product, twice its triangle's area in length. The
  // longer one gives the face normal, so a quad with two corners merged still gets a sound
  // direction from the half that is left.
  const Vec3 n1 = glm::cross(b - a, c - a), n2 = glm::cross(c - a, d - a);
  const Vec3 face = glm::length(n1) > glm::length(n2) ? n1 : n2;
  if (glm::length(face) < 1e-7f) return;
  Vec3 n = glm::normalize(face);
  // The corner order of the callers does not matter, since the normal is turned to the side that
  // `outward` points to. `outward` need not be a unit vector or exact, just on the right side of
  // the face.
  if (glm::dot(n, outward) < 0.0f) n = -n;
  const Vec2 uv = Palette::uv(colour);
  auto v = [&](Vec3 p, int i) { return Vertex{p, normals ? normals[i] : n, uv}; };
  // Each half is tested by itself, so a quad collapsed to a triangle adds one triangle and not an
  // empty second one.
  if (glm::length(n1) > 1e-9f) addTriangle(m, v(a, 0), v(b, 1), v(c, 2), n);
  if (glm::length(n2) > 1e-9f) addTriangle(m, v(a, 0), v(c, 2), v(d, 3), n);
}

// Two triangles over four shared vertices, facing `outward`; degenerate ones are dropped.
void sharedQuad(MeshData& m, const std::array<uint32_t, 4>& id, Vec3 outward) {
  auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    const Vec3 n = glm::cross(pb - pa, pc - pa);
    if (glm::length(n) < 1e-9f) return;
    // Swapping two corners reverses the winding, which makes the triangle run counter-clockwise
    // seen from the `outward` side. The vertices are shared with other faces and stay untouched.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
  };
  tri(id[0], id[1], id[2]);
  tri(id[0], id[2], id[3]);
}

// A surface swept through sections (rings of points, the same count in each). Ring segment j of
// station segment i takes colour(i, j); -1 leaves it out. Faces point away from each section's
// middle. Smooth shading averages across neighbours; flat keeps each face's own normal.
struct Loft {
  std::vector<std::vector<Vec3>> sections;
  bool closedRing = true;
  bool smooth = true;
  bool caps = true;  // closes the first and last sections with flat fans

  // Average of the ring's points, the reference for which way is out. The ring must not be empty.
  static Vec3 middle(const std::vector<Vec3>& ring) {
    Vec3 c{0.0f};
    for (const Vec3& p : ring) c += p;
    return c / float(ring.size());
  }

  // Needs at least one section, all with as many points as the first. colour(i, j) is asked once
  // per face, where i is the station segment and j the ring segment. Capping also needs a
  // capColour of 0 or more, so a caller that gives none gets open ends.
  void build(MeshData& m, const std::function<int(int, int)>& colour, int capColour = -1) const {
    const int ns = int(sections.size());
    const int nr = int(sections[0].size());
    // An open ring has no segment from its last point back to its first, so it has one face fewer
    // per station than points.
    const int segs = closedRing ? nr : nr - 1;
    // Clamping i gives the first and last sections a one-sided difference when normals are worked
    // out, and wrapping j joins the ring's end to its start.
    auto at = [&](int i, int j) { return sections[size_t(std::clamp(i, 0, ns - 1))][size_t((j + nr) % nr)]; };
    std::vector<Vec3> middles;
    for (const auto& ring : sections) middles.push_back(middle(ring));
    // Ends of an open ring look along their own segment only.
    auto ringStep = [&](int i, int j) {
      if (closedRing) return at(i, j + 1) - at(i, j - 1);
      return at(i, std::min(j + 1, nr - 1)) - at(i, std::max(j - 1, 0));
    };
    std::vector<Vec3> normals(size_t(ns * nr), kUp);
    if (smooth)
      for (int i = 0; i < ns; ++i)
        for (int j = 0; j < nr; ++j) {
          // The normal is the cross product of the step around the ring and the step along the
          // sections, each taken between the neighbours on both sides. That averaging is what
          // makes the shading smooth.
          Vec3 n = glm::cross(ringStep(i, j), at(i + 1, j) - at(i - 1, j));
          const Vec3 out = at(i, j) - middles[size_t(i)];
          // Where neighbouring points coincide the cross product vanishes, so the direction from
          // the section's middle stands in for it. That same direction decides the sign. If it is
          // zero too, the normal stays kUp.
          if (glm::length(n) < 1e-7f) n = out;
          if (glm::dot(n, out) < 0.0f) n = -n;
          if (glm::length(n) > 1e-7f) normals[size_t(i * nr + j)] = glm::normalize(n);
        }
    auto normalAt = [&](int i, int j) { return normals[size_t(i * nr + (j + nr) % nr)]; };
    std::unordered_map<uint64_t, uint32_t> shared;
    for (int i = 0; i + 1 < ns; ++i) {
      const Vec3 mid = (middles[size_t(i)] + middles[size_t(i + 1)]) * 0.5f;
      for (int j = 0; j < segs; ++j) {
        const int c = colour(i, j);
        if (c < 0) continue;
        const Vec3 a = at(i, j), b = at(i, j + 1), cc = at(i + 1, j + 1), d = at(i + 1, j);
        // From the midpoint between the two sections' middles to the face's centre. It orients the
        // face correctly as long as the rings bulge around their middles.
        const Vec3 outward = (a + b + cc + d) * 0.25f - mid;
        if (smooth) {
          // Corners shared with the neighbouring faces of the same colour: a quarter of the
          // vertices for the renderer to transform.
          const std::array<std::pair<int, int>, 4> corners{{{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}}};
          std::array<uint32_t, 4> id{};
          for (size_t k = 0; k < 4; ++k) {
            const auto [ci, cj] = corners[k];
            // Station, ring point and colour are packed into one key, with 20 bits each for the
            // last two. The colour belongs in it because a vertex holds a single palette uv: where
            // paint meets dark paint, the corner is stored twice, with the same normal, and the
            // shading runs on across the edge.
            const uint64_t key = (uint64_t(ci) << 40) | (uint64_t((cj + nr) % nr) << 20) | uint64_t(c);
            auto [it, fresh] = shared.emplace(key, uint32_t(m.vertices.size()));
            if (fresh) m.vertices.push_back({at(ci, cj), normalAt(ci, cj), Palette::uv(c)});
            id[k] = it->second;
          }
          sharedQuad(m, id, outward);
        } else {
          quad(m, a, b, cc, d, outward, c);
        }
      }
    }
    // Cabin::build passes no cap colour and closes its upright ends with its own quads.
    if (!caps || capColour < 0) return;
    for (int end : {0, ns - 1}) {
      const std::vector<Vec3>& ring = sections[size_t(end)];
      const Vec3 c = middles[size_t(end)];
      // The neighbouring section tells which way the end faces. With caps there must be at least
      // two sections, or this index falls outside the list.
      const Vec3 other = middles[size_t(end == 0 ? 1 : ns - 2)];
      const Vec3 outward = c - other;
      for (int j = 0; j < segs; ++j) {
        const Vec3 a = ring[size_t(j)], b = ring[size_t((j + 1) % nr)];
        if (glm::length(glm::cross(a - c, b - c)) < 1e-8f) continue;
        Vec3 n = glm::normalize(glm::cross(a - c, b - c));
        if (glm::dot(n, outward) < 0.0f) n = -n;
        const Vec2 uv = Palette::uv(capColour);
        addTriangle(m, {c, n, uv}, {a, n, uv}, {b, n, uv}, n);
      }
    }
  }
};

// A rounded rectangle around (cx, cy) in the plane of `u` (width) and `v` (height), at `w`.
std::vector<Vec3> roundedRing(float halfW, float bottom, float top, float radius, int perCorner,
                              const std::function<Vec3(float, float)>& place) {
  std::vector<Vec3> ring;
  // The radius is held to 48% of the half width and of the height, so the corner arcs never meet
  // and a straight piece is left between them. A negative height gives a radius of 0.
  const float r = std::max(0.0f, std::min({radius, halfW * 0.48f, (top - bottom) * 0.48f}));
  const struct {
    float x, y, a0;
  } corners[4] = {{halfW - r, bottom + r, -90.0f}, {halfW - r, top - r, 0.0f}, {-halfW + r, top - r, 90.0f},
                  {-halfW + r, bottom + r, 180.0f}};
  // Corners run from bottom right up and over to bottom left, giving 4 * (perCorner + 1) points.
  // The closing segment, from the last point to the first, is therefore the flat bottom, which
  // body() relies on. perCorner must be at least 1, as it divides the angle.
  for (const auto& k : corners)
    for (int s = 0; s <= perCorner; ++s) {
      const float a = glm::radians(k.a0 + 90.0f * float(s) / float(perCorner));
      ring.push_back(place(k.x + r * std::cos(a), k.y + r * std::sin(a)));
    }
  return ring;
}

// A box with rounded edges, its long sides along z, centred at c.
void roundedBox(MeshData& m, Vec3 c, Vec3 size, float radius, int colour) {
  const Vec3 h = size * 0.5f;
  // Holding the radius to 90% of each half size keeps the four z values below in rising order and
  // the inset end rings wider than zero.
  const float r = std::min({radius, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
  Loft loft;
  // Two full-size rings with a smaller one at each end make the bevel. With a radius of 0.05 the
  // end rings are 0.0275 smaller on every side and lie 0.0225 beyond the full-size ones.
  for (float z : {-h.z, -h.z + r * 0.45f, h.z - r * 0.45f, h.z}) {
    const float inset = std::abs(z) >= h.z ? r * 0.55f : 0.0f;
    loft.sections.push_back(roundedRing(h.x - inset, -h.y + inset, h.y - inset, r, 2,
                                        [&](float x, float y) { return c + Vec3{x, y, z}; }));
  }
  loft.build(m, [&](int, int) { return colour; }, colour);
}

// Palette indices, not colours. makeVehicleModel fills them by position, so a new or moved field
// needs the same change in its list there.
struct Colours {
  int paint, paintDark, glass, highlight, trim, chrome, tyre, rimDark, rim, roof;
};

// The body's outline, in the root frame.
class BodyShape {
 public:
  // Holds references into the template, which must outlive this object. The cabin's ends are
  // clipped to the body's, so cabinRear() and cabinFront() never lie beyond the nose or tail.
  explicit BodyShape(const VehicleTemplate& t) : t_(t), s_(t.look.shape) {
    const VehicleBox& b = t.look.body;
    halfW_ = b.size.x * 0.5f;
    y0_ = b.center.y - b.size.y * 0.5f;
    y1_ = b.center.y + b.size.y * 0.5f;
    z0_ = b.center.z - b.size.z * 0.5f;
    z1_ = b.center.z + b.size.z * 0.5f;
    const VehicleBox& c = t.look.cabin;
    cz0_ = std::max(z0_, c.center.z - c.size.z * 0.5f);
    cz1_ = std::min(z1_, c.center.z + c.size.z * 0.5f);
  }

  float z0() const { return z0_; }
  float z1() const { return z1_; }
  float cabinRear() const { return cz0_; }
  float cabinFront() const { return cz1_; }

  // Half the width, seen from above: the corners of both ends rounded off.
  float halfWidth(float z) const { return halfW_ - cornerCut(z); }
  // How much each side loses at z, following a quarter circle at each end. With a radius of 0.3
  // and z 0.06 short of the nose, d is 0.24 and the cut is 0.3 - sqrt(0.09 - 0.0576) = 0.12. At
  // the very end it is the whole radius, and from 0.3 inwards nothing.
  float cornerCut(float z) const {
    auto cut = [](float into, float r) {
      if (r <= 0.0f || into >= r) return 0.0f;
      const float d = r - into;
      return r - std::sqrt(std::max(0.0f, r * r - d * d));
    };
    return std::max(cut(z1_ - z, s_.noseRound), cut(z - z0_, s_.tailRound));
  }
  // The nose or tail surface at x: how far short of the end it is.
  float endSetback(float x, bool front) const {
    const float r = front ? s_.noseRound : s_.tailRound;
    // The same quarter circle as in cornerCut, solved for z at a given x instead. `over` is how
    // far x reaches into the rounded corner, and capping it at r keeps a bar wider than the body
    // at a setback of r.
    const float over = std::abs(x) - (halfW_ - r);
    if (r <= 0.0f || over <= 0.0f) return 0.0f;
    return r - std::sqrt(std::max(0.0f, r * r - std::min(over, r) * std::min(over, r)));
  }

  float top(float z) const {
    float y = y1_;
    // The drop grows with the square of the way from cabin to nose, so the bonnet leaves the
    // windscreen level and bends down towards the end: a hoodDrop of 0.2 takes off 0.05 halfway.
    // The second test avoids a division by zero when the cabin reaches the body's end.
    if (z > cz1_ && z1_ > cz1_) y -= s_.hoodDrop * sq(clamp01((z - cz1_) / (z1_ - cz1_)));
    if (z < cz0_ && cz0_ > z0_) y -= s_.tailDrop * sq(clamp01((cz0_ - z) / (cz0_ - z0_)));
    return y - endRound(z);
  }

  // The sill, rising over each axle into a wheel arch.
  float bottom(float z) const {
    float y = y0_;
    const float gap = 0.06f;
    // The left wheel stands for its axle, since the outline is the same on both sides.
    for (int axle : {kFrontLeft, kRearLeft}) {
      const Vec3 w = t_.wheelPositions[size_t(axle)];
      const float r = t_.wheel.radius + gap;
      const float dz = z - w.z;
      // The arch is a circle 0.06 larger than the wheel around the wheel's centre, and the sill is
      // lifted to it where it is higher.
      if (std::abs(dz) < r) y = std::max(y, w.y + std::sqrt(r * r - dz * dz));
    }
    // Keeps at least 30% of the body's height, and no less than 0.1, between the arch and the
    // body's top line. For a body from 0.3 to 0.9, a wheel of radius 0.35 centred at 0.35 asks for
    // an arch up to 0.76, but it stops at 0.72.
    y = std::min(y, y1_ - std::max(0.1f, (y1_ - y0_) * 0.3f));
    return y + endRound(z) * 0.5f;
  }

  // The ends' top and bottom edges rounded, seen from the side.
  float endRound(float z) const {
    // Another quarter circle, of radius 0.8 * edge, measured from the nearer end. top() comes down
    // by all of it and bottom() rises by half.
    const float e = s_.edge * 0.8f;
    const float into = std::min(z1_ - z, z - z0_);
    if (e <= 0.0f || into >= e) return 0.0f;
    const float d = e - into;
    return e - std::sqrt(std::max(0.0f, e * e - d * d));
  }

 private:
  static float sq(float v) { return v * v; }
  const VehicleTemplate& t_;
  const VehicleShape& s_;
  float halfW_, y0_, y1_, z0_, z1_, cz0_, cz1_;
};

void body(MeshData& m, const BodyShape& shape, const VehicleShape& s, const Colours& c) {
  Loft loft;
  constexpr int kStations = 56;
  constexpr int kPerCorner = 3;
  std::vector<float> bottoms;
  for (int i = 0; i <= kStations; ++i) {
    const float u = float(i) / float(kStations);
    // Cosine spacing packs the stations at the nose and tail, where the outline curves fastest. On
    // a body 4 m long the first step is about 3 mm and those in the middle about 11 cm.
    const float z = shape.z0() + (shape.z1() - shape.z0()) * (1.0f - std::cos(kPi * u)) * 0.5f;
    const float yb = shape.bottom(z);
    bottoms.push_back(yb);
    loft.sections.push_back(roundedRing(shape.halfWidth(z), yb, shape.top(z), s.edge, kPerCorner,
                                        [&](float x, float y) { return Vec3{x, y, z}; }));
  }
  // The underside and a band along the sill in dark paint.
  const int perSide = kPerCorner + 1;
  loft.build(
      m,
      [&](int i, int j) {
        // The ring's closing segment is its flat bottom, number 15 of 0 to 15 with three steps per
        // corner.
        const bool under = j == 4 * perSide - 1;
        const float y = (loft.sections[size_t(i)][size_t(j)].y + loft.sections[size_t(i)][size_t((j + 1) % (4 * perSide))].y) * 0.5f;
        // The band is measured from the section's own bottom, not from a fixed height, so it
        // follows the sill up around the wheel arches.
        const bool sill = y < bottoms[size_t(i)] + 0.07f;
        return under ? c.trim : sill ? c.paintDark : c.paint;
      },
      c.paint);
}

// The cabin: a lofted glasshouse on the body, or an open frame of posts.
class Cabin {
 public:
  // Keeps references to the body and the template's shape, so both must outlive the cabin. The
  // windscreen and rear window are given as fractions of the cabin's length: 0.4 of a 2 m cabin
  // slopes over 0.8 m.
  Cabin(const VehicleTemplate& t, const BodyShape& body) : body_(body), s_(t.look.shape) {
    const VehicleBox& c = t.look.cabin;
    top_ = c.center.y + c.size.y * 0.5f;
    foot_ = c.center.y - c.size.y * 0.5f;
    halfW_ = c.size.x * 0.5f;
    z0_ = body.cabinRear();
    z1_ = body.cabinFront();
    const float len = z1_ - z0_;
    front_ = s_.windscreen * len;
    rear_ = s_.rearWindow * len;
  }

  // The foot follows the body's top where that is lower and sits 0.02 beneath it, so no gap shows
  // between cabin and body.
  float belt(float z) const { return std::min(body_.top(z), foot_) - 0.02f; }
  // Share of full height at z: 1 under the flat roof, falling to 0 at the foot of a sloping
  // window. With a windscreen 0.8 long, a point 0.2 behind its foot gives 0.25. A window length of
  // 0 is skipped, which leaves that end upright at full height.
  float ramp(float z) const {
    float r = 1.0f;
    if (front_ > 0.0f) r = std::min(r, clamp01((z1_ - z) / front_));
    if (rear_ > 0.0f) r = std::min(r, clamp01((z - z0_) / rear_));
    return r;
  }
  float height(float z) const { return std::max(0.0f, top_ - belt(z)) * ramp(z); }
  float roofHalf() const { return halfW_ * s_.tumblehome; }
  float halfWidth() const { return halfW_; }
  // False for an open frame, so details above it rest on the body and not on a roof that is not
  // there.
  bool covers(float x, float z) const { return s_.windows && z >= z0_ && z <= z1_ && std::abs(x) <= halfW_; }
  float topAt(float z) const { return belt(z) + height(z); }

  // The ring at z: foot, window sill, window top, roof edge, across, and down the other side.
  std::vector<Vec3> ring(float z) const {
    const float b = belt(z), h = height(z), g = s_.glassFrom;
    const float wb = halfW_, wr = roofHalf();
    // Points 0 to 3 climb the +x side and 4 to 7 come down the other, each mirrored: 7 matches 0,
    // 6 matches 1. The sides lean in from the full width at the foot towards the tumblehome width.
    // build() and highlights() pick points by these numbers, so a change here must be carried
    // there.
    const float xs[4] = {wb, wb + (wr - wb) * g, wb + (wr - wb) * 0.9f, wr * 0.94f};
    const float ys[4] = {0.0f, g, 0.9f, 1.0f};
    std::vector<Vec3> r;
    for (int i = 0; i < 4; ++i) r.push_back({xs[i], b + h * ys[i], z});
    for (int i = 3; i >= 0; --i) r.push_back({-xs[i], b + h * ys[i], z});
    return r;
  }

  void build(MeshData& m, const Colours& c) const {
    if (!s_.windows) return posts(m, c);
    Loft loft;
    // Open because the cabin needs no floor on top of the body, and flat-shaded so the edges
    // between glass and roof stay crisp.
    loft.closedRing = false;
    loft.smooth = false;
    constexpr int kStations = 28;
    std::vector<float> zs;
    for (int i = 0; i <= kStations; ++i) zs.push_back(z0_ + (z1_ - z0_) * float(i) / float(kStations));
    for (float z : zs) loft.sections.push_back(ring(z));
    const float flat0 = z0_ + rear_, flat1 = z1_ - front_;
    std::vector<float> pillars{flat0, flat1};
    // About one side window for every 1.1 m of flat roof, and at least one. A flat stretch of 2.4
    // m rounds to two windows, so one extra pillar stands in the middle besides those at both
    // ends.
    const int windows = std::max(1, int(std::lround((flat1 - flat0) / 1.1f)));
    for (int k = 1; k < windows; ++k) pillars.push_back(flat0 + (flat1 - flat0) * float(k) / float(windows));
    loft.build(m, [&](int i, int j) {
      const float z = (zs[size_t(i)] + zs[size_t(i + 1)]) * 0.5f;
      const bool slope = ramp(z) < 0.999f;
      const bool pillar = std::any_of(pillars.begin(), pillars.end(), [&](float p) { return std::abs(z - p) < 0.05f; });
      // j counts the segments between the ring's points, so 1 and 5 lie between window sill and
      // window top, and 3 is the face across the top. That last one is glass wherever the height
      // is still ramping, and roof elsewhere.
      switch (j) {
        case 1: case 5: return pillar ? c.roof : c.glass;  // side windows
        case 3: return slope ? c.glass : c.roof;           // windscreen, roof, rear window
        case 2: case 4: return c.roof;                     // roof edges
        default: return c.paint;                           // below the windows
      }
    });
    // Upright windscreen or rear window: the ring's own face.
    for (const bool front : {true, false}) {
      const float z = front ? z1_ : z0_;
      // A sloping window brings the height down to 0 at its foot, so there is nothing to close.
      // This face is needed where the window length is 0.
      if (height(z) < 0.01f) continue;
      const std::vector<Vec3> r = ring(z);
      const Vec3 out{0, 0, front ? 1.0f : -1.0f};
      quad(m, r[0], r[1], r[6], r[7], out, c.paint);
      quad(m, r[1], r[2], r[5], r[6], out, c.glass);
      quad(m, r[2], r[3], r[4], r[5], out, c.roof);
    }
    highlights(m, c);
  }

 private:
  // Streaks of light on each window, a few millimetres proud of the glass.
  void highlights(MeshData& m, const Colours& c) const {
    // `at` maps u across and v up the window to a point on the glass, and `out` is the side it
    // faces. The tops shift by 0.22, which takes the rightmost corner to u = 0.70, still inside
    // the pane.
    auto streaks = [&](std::function<Vec3(float, float)> at, Vec3 out) {
      const float lanes[2][2] = {{0.18f, 0.34f}, {0.42f, 0.48f}};
      for (const auto& lane : lanes) {
        const float lean = 0.22f;
        const Vec3 a = at(lane[0], 0.12f), b = at(lane[1], 0.12f);
        const Vec3 cc = at(lane[1] + lean, 0.88f), d = at(lane[0] + lean, 0.88f);
        const Vec3 n = glm::normalize(out);
        quad(m, a + n * 0.008f, b + n * 0.008f, cc + n * 0.008f, d + n * 0.008f, out, c.highlight);
      }
    };
    const float wr = roofHalf() * 0.94f;
    for (const bool front : {true, false}) {
      const float zBase = front ? z1_ : z0_;
      const float zTop = front ? z1_ - front_ : z0_ + rear_;
      const float yBase = belt(zBase);
      auto at = [&](float u, float v) {
        return Vec3{(u * 2.0f - 1.0f) * wr, glm::mix(yBase, top_, v), glm::mix(zBase, zTop, v)};
      };
      // Square to the glass, leaning forward (or back) and up.
      const float lean = std::abs(zBase - zTop), rise = top_ - yBase;
      // The glass climbs `rise` while it moves `lean` in z, so swapping the two gives its
      // perpendicular: a lean of 0.8 and a rise of 0.6 face (0, 0.8, 0.6) at the front. An upright
      // window has no lean and faces straight ahead or back.
      streaks(at, {0.0f, lean, front ? rise : -rise});
    }
    const float z0 = z0_ + rear_, z1 = z1_ - front_;
    // Too short a flat stretch gets no side streaks. This also covers a negative length, when the
    // two sloping windows together are longer than the cabin.
    if (z1 - z0 < 0.2f) return;
    for (const float side : {1.0f, -1.0f}) {
      const std::vector<Vec3> lo = ring(z0), hi = ring(z1);
      auto at = [&](float u, float v) {
        // Works on the +x side's window, between ring points 1 and 2, with u = 0 at the front.
        // Multiplying x by `side` afterwards gives the other window.
        const Vec3 sill = glm::mix(lo[1], hi[1], 1.0f - u), top = glm::mix(lo[2], hi[2], 1.0f - u);
        Vec3 p = glm::mix(sill, top, v);
        p.x *= side;
        return p;
      };
      streaks(at, {side, 0.15f, 0.0f});
    }
  }

  // A roll cage: a post at each corner of the cabin, up to its roof.
  void posts(MeshData& m, const Colours& c) const {
    const float bar = 0.07f;
    for (const float x : {-halfW_ + bar, halfW_ - bar})
      for (const float z : {z0_ + bar, z1_ - bar}) {
        const float b = belt(z);
        roundedBox(m, {x, (b + top_) * 0.5f, z}, {bar, top_ - b, bar}, 0.02f, c.trim);
      }
    // Cross bars join the posts at the front and rear. With a half width of 0.7 the posts' outer
    // faces are at 0.665 and the bar is 1.33 long, so its ends are flush with them.
    for (const float z : {z0_ + bar, z1_ - bar})
      roundedBox(m, {0.0f, top_ - bar * 0.5f, z}, {halfW_ * 2.0f - bar, bar, bar}, 0.02f, c.trim);
    // A seat in the middle.
    const float zm = (z0_ + z1_) * 0.5f, b = belt(zm);
    roundedBox(m, {0.0f, b + 0.18f, zm - 0.2f}, {0.55f, 0.5f, 0.12f}, 0.04f, c.paintDark);
  }

  const BodyShape& body_;
  const VehicleShape& s_;
  float top_, foot_, halfW_, z0_, z1_, front_, rear_;
};

// A bar across the nose or tail that follows its rounded corners: bumpers, lights.
void noseBar(MeshData& m, const BodyShape& shape, bool front, float cx, float halfWidth, float cy, float height,
             float depth, float radius, int colour) {
  Loft loft;
  // Enough steps to follow a rounded corner across the bar's width.
  const int kSteps = std::clamp(int(std::ceil(halfWidth * 2.0f / 0.12f)), 2, 10);
  const float end = front ? shape.z1() : shape.z0();
  const float dir = front ? 1.0f : -1.0f;
  for (int i = 0; i <= kSteps; ++i) {
    const float x = cx - halfWidth + 2.0f * halfWidth * float(i) / float(kSteps);
    const float face = end - dir * shape.endSetback(x, front);
    // Sinks the bar's back 0.02 into the body so no gap opens behind it, and the rest stands out.
    // Lights, with a depth of 0.06, stick out 0.04.
    const float mid = face + dir * (depth * 0.5f - 0.02f);
    std::vector<Vec3> ring = roundedRing(depth * 0.5f, cy - height * 0.5f, cy + height * 0.5f, radius, 1,
                                         [&](float u, float y) { return Vec3{x, y, mid + u}; });
    loft.sections.push_back(std::move(ring));
  }
  loft.build(m, [&](int, int) { return colour; }, colour);
}

// Where a detail rests: the roof over the cabin, the body elsewhere.
float surfaceBelow(const BodyShape& shape, const Cabin& cabin, float x, float z) {
  // Outside the body's length z is clamped, so a detail that overhangs the tail is measured from
  // the tail's own edge.
  return cabin.covers(x, z) ? cabin.topAt(z) : shape.top(std::clamp(z, shape.z0(), shape.z1()));
}

// A thin flat detail lying on top (a racing stripe) is painted on: it follows the bonnet, roof
// and boot, and stops at the body's ends.
bool drape(MeshData& m, const BodyShape& shape, const Cabin& cabin, const VehicleBox& d, int colour) {
  // Height of the detail's centre over the surface beneath. Only something at most 0.03 thick,
  // wider than thick and within 0.1 of the surface is draped. False tells detail() to build a box
  // instead.
  const float lie = d.center.y - surfaceBelow(shape, cabin, d.center.x, d.center.z);
  if (d.size.y > 0.03f || d.size.y >= d.size.x || std::abs(lie) > 0.1f) return false;
  const float za = std::max(d.center.z - d.size.z * 0.5f, shape.z0() + 0.08f);
  const float zb = std::min(d.center.z + d.size.z * 0.5f, shape.z1() - 0.08f);
  // Nothing is left after trimming to the body, yet the answer is true, so that detail() does not
  // draw the stripe as a box.
  if (zb <= za) return true;
  constexpr int kSteps = 40;
  const float hw = d.size.x * 0.5f;
  Vec3 prevL{0.0f}, prevR{0.0f};
  for (int i = 0; i <= kSteps; ++i) {
    const float z = za + (zb - za) * float(i) / float(kSteps);
    // The higher of the surfaces under the two edges, plus 0.006, keeps the strip from sinking
    // into the paint or flickering against it.
    const float y = std::max(surfaceBelow(shape, cabin, d.center.x - hw, z), surfaceBelow(shape, cabin, d.center.x + hw, z)) + 0.006f;
    const Vec3 l{d.center.x - hw, y, z}, r{d.center.x + hw, y, z};
    if (i > 0) quad(m, prevL, prevR, r, l, kUp, colour);
    prevL = l;
    prevR = r;
  }
  return true;
}

void detail(MeshData& m, const BodyShape& shape, const Cabin& cabin, const VehicleBox& d, int colour, int trim) {
  if (drape(m, shape, cabin, d, colour)) return;
  // Rounding follows the thinnest side, between 0.004 and 0.05, so a thin wing keeps its shape.
  const float thin = std::min({d.size.x, d.size.y, d.size.z});
  roundedBox(m, d.center, d.size, std::max(0.004f, std::min(0.05f, thin * 0.4f)), colour);
  // Wings and roof rails stand on struts.
  const float bottom = d.center.y - d.size.y * 0.5f;
  const bool alongZ = d.size.z > d.size.x;
  std::vector<Vec2> feet;
  if (alongZ)
    feet = {{d.center.x, d.center.z - d.size.z * 0.4f}, {d.center.x, d.center.z + d.size.z * 0.4f}};
  else if (d.size.x > 0.3f)
    feet = {{d.center.x - d.size.x * 0.35f, d.center.z}, {d.center.x + d.size.x * 0.35f, d.center.z}};
  else
    feet = {{d.center.x, d.center.z}};
  // The second component of a foot is z, not height. Each foot is checked on its own, as the
  // surface can be the roof under one and the bonnet under another.
  for (const Vec2 f : feet) {
    const float below = surfaceBelow(shape, cabin, f.x, f.y);
    // A gap under 0.06 needs no strut. Otherwise the strut is 0.02 longer than the gap and centred
    // in it, entering the detail and the body by 0.01 each: a wing 0.25 above the boot gets one
    // 0.27 high.
    if (bottom - below < 0.06f) continue;
    roundedBox(m, {f.x, (bottom + below) * 0.5f, f.y}, {0.04f, bottom - below + 0.02f, 0.05f}, 0.01f, trim);
  }
}

void mirrors(MeshData& m, const Cabin& cabin, const BodyShape& shape, const Colours& c) {
  const float z = shape.cabinFront() - 0.12f;
  const float y = cabin.belt(z) + 0.12f;
  // The housing hangs clear of the cabin's foot width and the arm bridges the space: it starts
  // 0.02 inside that width and ends 0.01 inside the housing.
  const float x = cabin.halfWidth() + 0.1f;
  for (const float side : {-1.0f, 1.0f}) {
    roundedBox(m, {side * x, y, z}, {0.1f, 0.11f, 0.14f}, 0.035f, c.paint);
    roundedBox(m, {side * (x - 0.08f), y - 0.02f, z}, {0.08f, 0.03f, 0.04f}, 0.01f, c.trim);
  }
}

// A tyre with rounded shoulders around a dark rim with five bright spokes and a hub, the same
// from both sides, so one mesh serves the left and right wheels.
MeshData wheelMesh(const VehicleTemplate& t, const Colours& c) {
  MeshData m;
  const float R = t.wheel.radius, hw = t.wheel.width * 0.5f;
  constexpr int kSegments = 24;
  // Each profile point is a radius and an offset along the axle, which onRing turns into y, z and
  // x. The outline goes from one side wall over the tread to the other, and its inner radius
  // matches the rim's.
  const Vec2 profile[] = {{0.62f * R, -hw}, {0.93f * R, -hw}, {R, -0.62f * hw}, {R, 0.62f * hw},
                          {0.93f * R, hw},  {0.62f * R, hw}};
  auto onRing = [](Vec2 p, float a) { return Vec3{p.y, p.x * std::cos(a), p.x * std::sin(a)}; };
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2.0f * kPi * float(s) / float(kSegments), a1 = 2.0f * kPi * float(s + 1) / float(kSegments);
    for (size_t k = 0; k + 1 < std::size(profile); ++k) {
      const Vec3 p0 = onRing(profile[k], a0), p1 = onRing(profile[k + 1], a0);
      const Vec3 p2 = onRing(profile[k + 1], a1), p3 = onRing(profile[k], a1);
      const Vec3 mid = (p0 + p1 + p2 + p3) * 0.25f;
      // The direction points both away from the axle and to the face's own side, so one expression
      // orients the tread and both side walls.
      quad(m, p0, p1, p2, p3, mid - Vec3{mid.x * 0.5f, 0.0f, 0.0f}, c.tyre);
    }
  }
  const float rimR = 0.62f * R;
  for (const float side : {-1.0f, 1.0f}) {
    // The dish lies 0.01 inside the side wall's plane. The spokes rise 0.02 from it and the hub's
    // centre 0.03, so both stand slightly outside the tyre.
    const float x = side * (hw - 0.01f);
    const Vec3 out{side, 0, 0};
    for (int s = 0; s < kSegments; ++s) {
      const float a0 = 2.0f * kPi * float(s) / float(kSegments), a1 = 2.0f * kPi * float(s + 1) / float(kSegments);
      const Vec2 uv = Palette::uv(c.rimDark);
      addTriangle(m, {{x, 0, 0}, out, uv}, {{x, rimR * std::cos(a0), rimR * std::sin(a0)}, out, uv},
                  {{x, rimR * std::cos(a1), rimR * std::sin(a1)}, out, uv}, out);
    }
    // Spokes as little boxes standing off the dish, and the hub.
    for (int k = 0; k < 5; ++k) {
      const float a = 2.0f * kPi * float(k) / 5.0f;
      const Vec3 radial{0, std::cos(a), std::sin(a)}, across{0, -std::sin(a), std::cos(a)};
      const float r0 = 0.12f * R, r1 = 0.6f * R, half = 0.07f * R, lift = 0.02f;
      const Vec3 o{x, 0, 0};
      const Vec3 top = out * lift;
      const Vec3 p[4] = {o + radial * r0 - across * half, o + radial * r1 - across * half,
                         o + radial * r1 + across * half, o + radial * r0 + across * half};
      quad(m, p[0] + top, p[1] + top, p[2] + top, p[3] + top, out, c.rim);
      // Two long sides and the outer end complete the spoke. The inner end gets no face, because
      // it starts at 0.12 R and the hub reaches out to 0.14 R.
      quad(m, p[0], p[1], p[1] + top, p[0] + top, -across, c.rim);
      quad(m, p[3], p[2], p[2] + top, p[3] + top, across, c.rim);
      quad(m, p[1], p[2], p[2] + top, p[1] + top, radial, c.rim);
    }
    const float hub = 0.14f * R;
    for (int s = 0; s < 8; ++s) {
      const float a0 = 2.0f * kPi * float(s) / 8.0f, a1 = 2.0f * kPi * float(s + 1) / 8.0f;
      const Vec3 centre{x + side * 0.03f, 0, 0};
      const Vec3 e0{x + side * 0.02f, hub * std::cos(a0), hub * std::sin(a0)};
      const Vec3 e1{x + side * 0.02f, hub * std::cos(a1), hub * std::sin(a1)};
      const Vec2 uv = Palette::uv(c.chrome);
      addTriangle(m, {centre, out, uv}, {e0, out, uv}, {e1, out, uv}, out);
    }
  }
  return m;
}

// The cache key for vehicleModel: templates with equal strings share one model. It holds the name
// and a selection of the look, with counts for lights, details and bumpers, so templates that
// differ elsewhere must have different names. A missing roof colour is written as -1, which keeps
// it apart from black.
std::string fingerprint(const VehicleTemplate& t) {
  const VehicleLook& l = t.look;
  char buf[320];
  std::snprintf(buf, sizeof buf, "%s|%d %g %g %g|%g %g %g|%g %g %g|%g %g %g|%g %g|%zu %zu %zu", t.name.c_str(),
                int(l.finish), l.roofColor ? l.roofColor->r : -1.0f, l.roofColor ? l.roofColor->g : -1.0f,
                l.roofColor ? l.roofColor->b : -1.0f, l.body.center.z,
                l.body.size.x, l.body.size.z, l.cabin.center.y, l.cabin.size.x, l.cabin.size.z, l.body.color.r,
                l.body.color.g, l.body.color.b, t.wheel.radius, t.wheelPositions[0].z, l.lights.size(),
                l.details.size(), l.bumpers.size());
  return buf;
}

// Metallic paint mirrors the sky in its own colour with a sharp highlight; a clear coat mirrors
// it plainly; matte paint hardly at all, with a broad dull sheen.
Surface paintSurface(PaintFinish finish) {
  switch (finish) {
    case PaintFinish::Metallic: return {.reflection = 0.55f, .gloss = 0.85f, .metal = 0.85f};
    case PaintFinish::Matte: return {.reflection = 0.05f, .gloss = 0.15f};
    case PaintFinish::Gloss: break;
  }
  return {.reflection = 0.35f, .gloss = 0.7f};
}

}  // namespace

// The template is only needed during the call, as the finished meshes and the texture hold no
// reference to it.
VehicleModel makeVehicleModel(const VehicleTemplate& t) {
  const VehicleLook& look = t.look;
  Palette palette;
  const Color paint = look.body.color;
  const Color glass = mix(Color::rgb(0x121a24), look.cabin.color, 0.28f);
  // A braced list is evaluated from left to right, so the paint becomes entry 0, the one a full
  // palette falls back on. A colour equal to an earlier one, such as a roof without its own
  // colour, gets the same index.
  const Colours c{palette.entry(paint),
                  palette.entry(mix(paint, Color::rgb(0x000000), 0.45f)),
                  palette.entry(glass),
                  palette.entry(mix(glass, Color::rgb(0xffffff), 0.55f)),
                  palette.entry(Color::rgb(0x1e1f22)),
                  palette.entry(Color::rgb(0xd8dce0)),
                  palette.entry(look.wheelColor),
                  palette.entry(Color::rgb(0x3a3d42)),
                  palette.entry(Color::rgb(0xc4c8cc)),
                  palette.entry(look.roofColor.value_or(paint))};

  const BodyShape shape(t);
  const Cabin cabin(t, shape);
  MeshData bodyMesh, lightMesh, tailMesh;
  body(bodyMesh, shape, look.shape, c);
  cabin.build(bodyMesh, c);
  if (look.shape.mirrors && look.shape.windows) mirrors(bodyMesh, cabin, shape, c);
  for (const VehicleBox& b : look.bumpers) {
    // The sign of the centre's z picks the end. Its distance is not used, since noseBar places the
    // bar on the body's real surface.
    const bool front = b.center.z > 0.0f;
    noseBar(bodyMesh, shape, front, b.center.x, b.size.x * 0.5f, b.center.y, b.size.y, b.size.z + 0.06f, 0.05f,
            palette.entry(b.color));
  }
  for (const VehicleBox& b : look.lights) {
    const bool front = b.center.z > 0.0f;
    // Front and tail lamps go into separate meshes, so each can be drawn in its own way.
    noseBar(front ? lightMesh : tailMesh, shape, front, b.center.x, b.size.x * 0.5f, b.center.y, b.size.y, 0.06f, 0.03f,
            palette.entry(b.color));
  }
  // A glowing detail joins the front lamps' mesh, along with any struts it stands on.
  for (const VehicleBox& d : look.details) detail(d.emissive ? lightMesh : bodyMesh, shape, cabin, d, palette.entry(d.color), c.trim);

  VehicleModel model;
  model.body = std::make_shared<MeshData>(std::move(bodyMesh));
  model.lights = std::make_shared<MeshData>(std::move(lightMesh));
  model.tailLights = std::make_shared<MeshData>(std::move(tailMesh));
  model.paint = paintSurface(look.finish);
  model.wheel = std::make_shared<MeshData>(wheelMesh(t, c));
  // Must come after all parts are built: bumpers, lights and details add their colours as they go,
  // and the texture copies the entries present at this moment.
  model.palette = palette.texture(t.name + " palette");
  return model;
}

namespace {
// A white picture whose shape is all in its alpha, painted when first drawn.
std::shared_ptr<Texture> alphaPicture(const char* name, float (*alpha)(float u, float v)) {
  constexpr int kS = 64;
  auto t = std::make_shared<Texture>();
  t->width = t->height = kS;
  t->name = name;
  // The painter gets the texture as an argument. Capturing `t` would make the texture own itself
  // through its own painter and never be freed. `alpha` is a plain function pointer, so the
  // lambdas passed in cannot capture anything.
  t->painter = [alpha](Texture& tex) {
    tex.rgba.assign(size_t(kS) * kS * 4, 255);
    for (int y = 0; y < kS; ++y)
      for (int x = 0; x < kS; ++x) {
        // Sampled at texel centres, so u and v stay strictly between 0 and 1. Only the alpha byte
        // is written, over the white fill.
        const float a = alpha((float(x) + 0.5f) / kS, (float(y) + 0.5f) / kS);
        tex.rgba[(size_t(y) * kS + size_t(x)) * 4 + 3] = uint8_t(std::lround(255.0f * std::clamp(a, 0.0f, 1.0f)));
      }
  };
  return t;
}
}  // namespace

const std::shared_ptr<Texture>& headlightPool() {
  // Only the dusk levels show it.
  static const std::shared_ptr<Texture> pool = alphaPicture("headlight pool", [](float u, float v) {
    // Two beams side by side, at 0.3 and 0.7 of the width. Each alone falls to about 0.11 midway,
    // so their sum there is about 0.22. The sine fades the pool out at both ends of v and is
    // positive for the v values sampled, as the power of 1.5 requires.
    auto lobe = [u](float at) { return std::exp(-(u - at) * (u - at) / 0.018f); };
    return std::min(1.0f, lobe(0.3f) + lobe(0.7f)) * std::pow(std::sin(3.14159f * v), 1.5f);
  });
  return pool;
}

const std::shared_ptr<Texture>& lampGlow() {
  static const std::shared_ptr<Texture> glow = alphaPicture("lamp glow", [](float u, float v) {
    // r is 0 in the middle and 1 at the nearest edges, and the corners are held at 1, so the glow
    // ends as a circle. Squaring makes it fall quickly: halfway out the alpha is 0.25.
    const float r = std::min(1.0f, std::hypot(u - 0.5f, v - 0.5f) * 2.0f);
    return (1.0f - r) * (1.0f - r);
  });
  return glow;
}

const std::shared_ptr<Texture>& contactShade() {
  static const std::shared_ptr<Texture> shade = alphaPicture("contact shade", [](float u, float v) {
    // A rounded rectangle (a superellipse), dark to near its edge, then fading out.
    const float x = (u - 0.5f) * 2.0f, y = (v - 0.5f) * 2.0f;
    // The fourth root of x^4 + y^4 is 1 on a squarish outline that touches the picture's edges.
    const float r = std::sqrt(std::sqrt(x * x * x * x + y * y * y * y));
    // Full shade up to r = 0.72, then a smoothstep down to nothing at 1: r = 0.86 gives t = 0.5
    // and an alpha of 0.5.
    const float t = std::clamp((r - 0.72f) / 0.28f, 0.0f, 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
  });
  return shade;
}

// Kept for the whole process, not per engine: a model is made from its template alone, never
// changes once made (the palette's pixels, if dropped after an upload, are painted the same
// again), and remaking it for every engine would only cost time.
const VehicleModel& vehicleModel(const VehicleTemplate& t) {
  // Inserting into a std::map leaves its other elements where they are, so references returned
  // earlier stay valid. Nothing is ever removed. No lock is taken, so calls must not overlap
  // between threads.
  static std::map<std::string, VehicleModel> made;
  const std::string key = fingerprint(t);
  auto it = made.find(key);
  if (it == made.end()) it = made.emplace(key, makeVehicleModel(t)).first;
  return it->second;
}

}  // namespace sp::vehicle
