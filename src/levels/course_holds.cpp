#include "levels/course_holds.h"

#include <algorithm>
#include <cmath>

#include "levels/course_look.h"

using namespace sp;

namespace levels {
namespace {

constexpr float kTouch = 0.05f;
const Color kSteel = Color::rgb(0x5f6b78);
const Color kConcrete = Color::rgb(0xc9c6c0);

Mat4 frame(const Volume& v) {
  return glm::translate(Mat4(1.0f), v.position) * glm::toMat4(quatFromEuler(v.rotation));
}
Vec3 toLocal(const Volume& v, Vec3 world) { return Vec3(glm::inverse(frame(v)) * Vec4(world, 1.0f)); }

float topOf(const Volume& v) { return v.position.y + v.size.y / 2; }
float bottomOf(const Volume& v) { return v.position.y - v.size.y / 2; }

// How far `p` lies from the volume's footprint, seen from above (0 over it).
float offFootprint(const Volume& v, Vec3 p) {
  const Vec3 l = toLocal(v, p);
  return glm::length(Vec2(std::max(0.0f, std::abs(l.x) - v.size.x / 2), std::max(0.0f, std::abs(l.z) - v.size.z / 2)));
}

bool isDeck(const Piece& p) {
  const PieceLook look = pieceLook(p);
  return p.shape == Shape::Box && (look == PieceLook::Road || look == PieceLook::Platform);
}

// The deck whose top is at `height`, nearest to `at` seen from above and within `reach` of it.
const Piece* deckAt(const Level& level, Vec3 at, float height, float reach) {
  const Piece* best = nullptr;
  float nearest = reach;
  for (const Piece& p : level.pieces) {
    if (!isDeck(p) || std::abs(topOf(p.volume) - height) > kTouch) continue;
    const float d = offFootprint(p.volume, at);
    if (d <= nearest) {
      nearest = d;
      best = &p;
    }
  }
  return best;
}

// The highest deck under `at`, below it.
const Piece* deckUnder(const Level& level, Vec3 at) {
  const Piece* best = nullptr;
  for (const Piece& p : level.pieces)
    if (isDeck(p) && offFootprint(p.volume, at) == 0.0f && topOf(p.volume) <= at.y &&
        (!best || topOf(p.volume) > topOf(best->volume)))
      best = &p;
  return best;
}

Box boxOf(const Volume& v) { return {v.position, quatFromEuler(v.rotation), v.size / 2.0f}; }

struct PlanExtent {
  Vec2 lo{1e9f}, hi{-1e9f};
  void add(Vec3 local) {
    lo = glm::min(lo, Vec2(local.x, local.z));
    hi = glm::max(hi, Vec2(local.x, local.z));
  }
};

PlanExtent footprintOn(const Piece& deck, const std::vector<Box>& boxes, float margin) {
  PlanExtent f;
  for (const Box& b : boxes)
    for (Vec3 c : corners(b)) f.add(toLocal(deck.volume, c));
  f.lo -= Vec2(margin);
  f.hi += Vec2(margin);
  return f;
}

// A concrete block the deck's thickness that joins the part of a footprint (in the deck's own
// x and z) lying off the deck to the deck's edge; none when the footprint is on the deck.
std::optional<Hold> foot(const Piece& deck, const PlanExtent& f) {
  const Vec3 size = deck.volume.size;
  bool off = false;
  auto span = [&off](float lo, float hi, float half) {
    if (hi > half + 1e-3f) {
      off = true;
      return Vec2(half, hi);
    }
    if (lo < -half - 1e-3f) {
      off = true;
      return Vec2(lo, -half);
    }
    return Vec2(lo, hi);
  };
  const Vec2 x = span(f.lo.x, f.hi.x, size.x / 2);
  const Vec2 z = span(f.lo.y, f.hi.y, size.z / 2);
  if (!off) return std::nullopt;
  Hold h;
  h.volume.position = Vec3(frame(deck.volume) * Vec4((x.x + x.y) / 2, 0.0f, (z.x + z.y) / 2, 1.0f));
  h.volume.rotation = deck.volume.rotation;
  h.volume.size = {x.y - x.x, size.y, z.y - z.x};
  h.color = kConcrete;
  h.steel = false;
  return h;
}

Hold steel(Vec3 origin, float yaw, Vec3 local, Vec3 size) {
  Hold h;
  h.volume.position = origin + quatFromEuler({0.0f, yaw, 0.0f}) * local;
  h.volume.rotation = {0.0f, yaw, 0.0f};
  h.volume.size = size;
  h.color = kSteel;
  return h;
}

// A mast from the ground to the middle of a spinning decoration: it turns about its centre, so
// the mast stays inside it whichever way it faces.
Hold mast(const Decoration& d) {
  const Vec3 at = d.piece.volume.position;
  return steel({at.x, kGroundLevel, at.z}, 0.0f, {0.0f, (at.y - kGroundLevel) / 2, 0.0f}, {0.45f, at.y - kGroundLevel, 0.45f});
}

// A pendulum's gantry: a beam over its mount, posts out of reach of the swing either side of
// the road and an outrigger under the deck that they stand on.
void gantry(const Level& level, const Hurdle& h, std::vector<Hold>& out) {
  const float yaw = h.rotation.y;
  const Quat unturn = glm::inverse(quatFromEuler({0.0f, yaw, 0.0f}));
  float reach = 0.0f;
  for (const Box& b : hurdleSweep(h, 13))
    for (Vec3 c : corners(b)) reach = std::max(reach, std::abs((unturn * (c - h.pivot)).x));
  const Piece* deck = deckUnder(level, h.pivot);
  if (!deck) return;
  float beamBottom = h.pivot.y;
  for (const Decoration& d : level.decorations) {
    const Volume& v = d.piece.volume;
    if (offFootprint(v, h.pivot) == 0.0f && h.pivot.y >= bottomOf(v) - kTouch && h.pivot.y <= topOf(v))
      beamBottom = topOf(v);
  }
  const float post = reach + 0.45f, span = 2 * post + 0.45f;
  const float beamTop = beamBottom + 0.4f, deckBottom = bottomOf(deck->volume);
  const Vec3 base{h.pivot.x, 0.0f, h.pivot.z};
  out.push_back(steel(base, yaw, {0.0f, beamBottom + 0.2f, 0.0f}, {span, 0.4f, 0.45f}));
  for (float side : {-1.0f, 1.0f})
    out.push_back(steel(base, yaw, {side * post, (deckBottom + beamTop) / 2, 0.0f}, {0.45f, beamTop - deckBottom, 0.45f}));
  out.push_back(steel(base, yaw, {0.0f, deckBottom - 0.25f, 0.0f}, {span, 0.5f, 0.6f}));
}

// A gate's hinge post, a little taller than the bar, footed on the deck beside it.
void hingePost(const Level& level, const Hurdle& h, std::vector<Hold>& out) {
  float barTop = h.pivot.y;
  for (const Box& b : hurdleSweep(h, 2))
    for (Vec3 c : corners(b)) barTop = std::max(barTop, c.y);
  const Piece* deck = deckAt(level, h.pivot, h.pivot.y, 2.0f);
  if (!deck) return;
  const float bottom = bottomOf(deck->volume), top = barTop + 0.2f;
  const Hold post = steel({h.pivot.x, 0.0f, h.pivot.z}, h.rotation.y, {0.0f, (bottom + top) / 2, 0.0f}, {0.36f, top - bottom, 0.36f});
  out.push_back(post);
  if (auto f = foot(*deck, footprintOn(*deck, {boxOf(post.volume)}, 0.0f))) out.push_back(*f);
}

// A shelf under the way a slider takes off the deck, waiting beside it.
void shelf(const Level& level, const Hurdle& h, std::vector<Hold>& out) {
  const std::vector<Box> sweep = hurdleSweep(h, 2);
  float bottom = 1e9f;
  for (Vec3 c : corners(sweep.front())) bottom = std::min(bottom, c.y);
  const Piece* deck = deckAt(level, sweep.front().centre, bottom, 4.0f);
  if (!deck) return;
  if (auto f = foot(*deck, footprintOn(*deck, sweep, 0.1f))) out.push_back(*f);
}

}  // namespace

std::vector<Box> hurdleSweep(const Hurdle& h, int poses) {
  const Quat pivot = quatFromEuler(h.rotation);
  const int axis = static_cast<int>(h.motion.axis);
  std::vector<Box> out;
  for (int i = 0; i < poses; ++i) {
    const float driven = h.motion.value * float(i) / float(std::max(1, poses - 1));
    Vec3 moved{0.0f}, turned{0.0f};
    (h.motion.kind == MotionKind::HorizontalRotation ? turned : moved)[axis] = driven;
    const Quat turn = quatFromEuler(turned);
    out.push_back({h.pivot + pivot * (moved + turn * h.offset), pivot * turn, h.size / 2.0f});
  }
  return out;
}

std::vector<Vec3> corners(const Box& b) {
  std::vector<Vec3> out;
  for (int i = 0; i < 8; ++i) {
    const Vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
    out.push_back(b.centre + b.rotation * (sign * b.half));
  }
  return out;
}

std::vector<Hold> courseHolds(const Level& level) {
  std::vector<Hold> out;
  for (const Decoration& d : level.decorations)
    if (d.spin) out.push_back(mast(d));

  for (const Hurdle& h : level.hurdles) {
    const bool turns = h.motion.kind == MotionKind::HorizontalRotation;
    if (turns && h.motion.axis == tween::Axis::Z) gantry(level, h, out);
    if (turns && h.motion.axis == tween::Axis::Y) hingePost(level, h, out);
    if (!turns && h.motion.axis != tween::Axis::Y) shelf(level, h, out);
  }

  for (const Piece& p : level.pieces) {
    const PieceLook look = pieceLook(p);
    if (look != PieceLook::Kerb && look != PieceLook::Block) continue;
    // Kerbs and posts standing beside a deck get a foot joining them to it.
    const float bottom = bottomOf(p.volume);
    if (const Piece* deck = deckAt(level, p.volume.position, bottom, 2.0f))
      if (auto f = foot(*deck, footprintOn(*deck, {boxOf(p.volume)}, 0.0f))) out.push_back(*f);
    if (look != PieceLook::Block) continue;
    // A post a little short of the beam above it gets a cap up to the beam.
    for (const Piece& beam : level.pieces) {
      const float gap = bottomOf(beam.volume) - topOf(p.volume);
      if (&beam == &p || pieceLook(beam) != PieceLook::Block || gap <= 0.01f || gap > 2.0f ||
          offFootprint(beam.volume, p.volume.position) > 0.0f)
        continue;
      Hold cap;
      cap.volume = p.volume;
      cap.volume.size = {p.volume.size.x * 0.94f, gap, p.volume.size.z * 0.94f};
      cap.volume.position.y = topOf(p.volume) + gap / 2;
      cap.color = kSteel;
      out.push_back(cap);
    }
  }
  return out;
}

std::optional<Hold> hurdleRod(const Level& level, const Hurdle& h) {
  if (h.motion.kind == MotionKind::HorizontalRotation || h.motion.axis != tween::Axis::Y) return std::nullopt;
  const Vec3 body = hurdleSweep(h, 1).front().centre;
  const Piece* beam = nullptr;
  for (const Piece& p : level.pieces)
    if (pieceLook(p) == PieceLook::Block && offFootprint(p.volume, body) == 0.0f && bottomOf(p.volume) > body.y &&
        (!beam || bottomOf(p.volume) < bottomOf(beam->volume)))
      beam = &p;
  if (!beam) return std::nullopt;
  const float from = h.offset.y, to = topOf(beam->volume) + 0.4f - h.pivot.y - std::min(h.motion.value, 0.0f);
  Hold rod;
  rod.volume.position = {h.offset.x, (from + to) / 2, h.offset.z};
  rod.volume.size = {0.3f, to - from, 0.3f};
  rod.color = kSteel;
  return rod;
}

}  // namespace levels
