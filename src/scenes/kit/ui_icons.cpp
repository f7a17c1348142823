// The kit's pictograms and coloured sprites, rasterised from distance functions the first time
// each is asked for and shared afterwards.
#include <cmath>
#include <map>

#include "scenes/kit/ui_art.h"
#include "scenes/kit/ui_kit.h"

namespace kit {
namespace {

using namespace art;

constexpr int kIconSize = 128;
// A frame unit is 64 pixels at this icon size, so a line is 2 * 0.085 * 64, about 11 pixels wide.
constexpr float kStroke = 0.085f;  // half width of line pictograms

// The box ends at x = -0.38 and the cone starts at -0.42, so the two overlap and no seam shows
// between them.
float speaker(Vec2 p) {
  return unite(box(p, {-0.52f, 0.0f}, {0.14f, 0.2f}, 0.04f),
               polygon(p, {{-0.42f, 0.2f}, {-0.1f, 0.5f}, {-0.1f, -0.5f}, {-0.42f, -0.2f}}));
}
float waves(Vec2 p) {
  const float right = -(p.x - 0.02f);  // keep the right half only
  const float w1 = intersect(ring(circle(p, {-0.1f, 0.0f}, 0.32f), 0.06f), right);
  const float w2 = intersect(ring(circle(p, {-0.1f, 0.0f}, 0.58f), 0.06f), right);
  // The box trims the wave tips at y = 0.52 and -0.52. Only the outer ring, which reaches 0.64, is
  // cut; the inner one stops at 0.38.
  return intersect(unite(w1, w2), box(p, {0.0f, 0.0f}, {1.0f, 0.52f}));
}
// c is the crossing point and half the reach along each axis; the rounded ends of the segments add
// w beyond that.
float cross(Vec2 p, Vec2 c, float half, float w) {
  return unite(segment(p, c + Vec2{-half, -half}, c + Vec2{half, half}, w),
               segment(p, c + Vec2{-half, half}, c + Vec2{half, -half}, w));
}
// Both stems start at the height of their note heads' centres, and the slanted beam runs from the
// left stem's outer edge at -0.3 to the right stem's at 0.46.
float note(Vec2 p) {
  float d = unite(circle(p, {-0.38f, -0.42f}, 0.17f), circle(p, {0.28f, -0.3f}, 0.17f));
  d = unite(d, box(p, {-0.25f, 0.05f}, {0.05f, 0.47f}));
  d = unite(d, box(p, {0.41f, 0.17f}, {0.05f, 0.47f}));
  return unite(d, polygon(p, {{-0.3f, 0.42f}, {0.46f, 0.6f}, {0.46f, 0.4f}, {-0.3f, 0.22f}}));
}
float slash(Vec2 p) { return segment(p, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.07f); }
float gear(Vec2 p) {
  float d = circle(p, {0, 0}, 0.5f);
  // Turning the point instead of the box gives eight copies of one tooth, 45 degrees apart. The
  // tooth starts at 0.46, inside the disc of radius 0.5, so it is joined to it.
  for (int i = 0; i < 8; ++i) d = unite(d, box(rotate(p, 45.0f * i), {0.0f, 0.62f}, {0.12f, 0.16f}, 0.04f));
  // The hole is cut last, after the union, so nothing added before can fill it.
  return subtract(d, circle(p, {0, 0}, 0.2f));
}
// dir must have length 1, otherwise len and half are scaled by it. n is dir turned a quarter turn,
// which makes half the distance from the axis to each base corner.
float arrowHead(Vec2 p, Vec2 tip, Vec2 dir, float len, float half) {
  const Vec2 n{-dir.y, dir.x};
  const Vec2 base = tip - dir * len;
  return polygon(p, {tip, base + n * half, base - n * half});
}
float restart(Vec2 p) {
  // An open circle; the arrowhead at the end of the arc points into the gap.
  const auto at = [](float deg, float r) { return r * Vec2{std::cos(glm::radians(deg)), std::sin(glm::radians(deg))}; };
  float arc = ring(circle(p, {0, 0}, 0.5f), kStroke);
  // Cuts the ring from 45 to 120 degrees with a triangle from the centre. Its far side is 1.2 *
  // cos(37.5), about 0.95, from the centre, well past the ring's outer edge at 0.585, so the
  // stroke is cut right through.
  arc = subtract(arc, polygon(p, {{0, 0}, at(45.0f, 1.2f), at(120.0f, 1.2f)}));
  const Vec2 dir = at(135.0f, 1.0f);  // the tangent at 45 degrees, counter-clockwise
  // The tip lies 0.34 past the end of the arc and the head is 0.4 long, so its base sits 0.06 back
  // over the stroke and the two join.
  return unite(arc, arrowHead(p, at(45.0f, 0.5f) + dir * 0.34f, dir, 0.4f, 0.3f));
}
float hand(Vec2 p) {
  // A hand pointing up: index finger, curled fingers, thumb and cuff.
  float d = box(p, {-0.16f, 0.38f}, {0.12f, 0.42f}, 0.12f);               // index finger
  // The palm's lower edge is at -0.56 and the cuff's upper edge at -0.6, which leaves a thin
  // transparent line between them.
  d = unite(d, box(p, {0.05f, -0.22f}, {0.38f, 0.34f}, 0.16f));             // palm with fingers
  d = unite(d, box(p, {0.12f, 0.07f}, {0.11f, 0.2f}, 0.1f));                // middle knuckle
  d = unite(d, box(p, {0.34f, 0.02f}, {0.1f, 0.17f}, 0.09f));               // ring knuckle
  d = unite(d, segment(p, {-0.33f, -0.12f}, {-0.52f, 0.12f}, 0.1f));        // thumb
  return unite(d, box(p, {0.05f, -0.72f}, {0.3f, 0.12f}, 0.04f));           // cuff
}
float videoCamera(Vec2 p) {
  // The triangle's point at x = 0.34 stays just clear of the body, which ends at 0.32.
  return unite(box(p, {-0.18f, 0.0f}, {0.5f, 0.36f}, 0.1f),
               polygon(p, {{0.34f, 0.0f}, {0.78f, 0.34f}, {0.78f, -0.34f}}));
}
float lock(Vec2 p) {
  // 0.1 - p.y is negative above y = 0.1, so the intersection keeps only the upper part of the
  // ring.
  const float shackle = intersect(ring(circle(p, {0, 0.18f}, 0.32f), 0.09f), 0.1f - p.y);
  // Straight legs with the ring's own half width carry the shackle from the arc down into the
  // body, whose top edge is at y = 0.1.
  const float arms = unite(box(p, {-0.32f, 0.05f}, {0.09f, 0.16f}), box(p, {0.32f, 0.05f}, {0.09f, 0.16f}));
  float body = box(p, {0, -0.3f}, {0.5f, 0.4f}, 0.1f);
  // The keyhole is subtracted and therefore transparent: whatever lies behind the icon shows
  // through it.
  body = subtract(body, unite(circle(p, {0, -0.22f}, 0.1f), box(p, {0, -0.4f}, {0.04f, 0.14f})));
  return unite(unite(shackle, arms), body);
}
// A five-pointed star reaches 0.86 above its centre but only 0.86 * cos(36), about 0.7, below it.
// Placing the centre at -0.04 evens out the margins. The star sprites use this outline too.
float star(Vec2 p) { return polygon(p, starPoints({0, -0.04f}, 0.86f, 0.38f)); }
float coinShape(Vec2 p) { return subtract(circle(p, {0, 0}, 0.78f), ring(circle(p, {0, 0}, 0.56f), 0.05f)); }
float cart(Vec2 p) {
  // The basket; each line after it starts at a basket corner or at the previous line's end, and
  // the round segment ends close the joints.
  float d = polygon(p, {{-0.5f, 0.36f}, {0.72f, 0.36f}, {0.55f, -0.2f}, {-0.34f, -0.2f}});
  d = unite(d, segment(p, {-0.5f, 0.36f}, {-0.62f, 0.6f}, 0.07f));
  d = unite(d, segment(p, {-0.62f, 0.6f}, {-0.82f, 0.6f}, 0.07f));
  d = unite(d, segment(p, {-0.34f, -0.2f}, {-0.4f, -0.36f}, 0.06f));
  d = unite(d, segment(p, {-0.4f, -0.36f}, {0.55f, -0.36f}, 0.06f));
  return unite(d, unite(circle(p, {-0.3f, -0.58f}, 0.13f), circle(p, {0.42f, -0.58f}, 0.13f)));
}
float trophy(Vec2 p) {
  // The box crops the circle flat at y = 0.7; the next box then widens the top to straight sides
  // between 0.4 and 0.7.
  float cup = intersect(circle(p, {0, 0.3f}, 0.5f), box(p, {0, 0.1f}, {0.5f, 0.6f}));
  cup = unite(cup, box(p, {0, 0.55f}, {0.5f, 0.15f}));
  // The last operand is negative where |x| exceeds 0.48, so the handle rings show only outside the
  // cup.
  const float handles = intersect(unite(ring(circle(p, {-0.5f, 0.35f}, 0.2f), 0.06f),
                                        ring(circle(p, {0.5f, 0.35f}, 0.2f), 0.06f)),
                                  -(std::abs(p.x) - 0.48f));
  float d = unite(cup, handles);
  d = unite(d, box(p, {0, -0.35f}, {0.08f, 0.2f}));
  return unite(d, box(p, {0, -0.66f}, {0.36f, 0.1f}, 0.04f));
}
float medal(Vec2 p) {
  const float ribbons = unite(polygon(p, {{-0.42f, 0.86f}, {-0.16f, 0.86f}, {0.12f, 0.1f}, {-0.14f, 0.1f}}),
                              polygon(p, {{0.16f, 0.86f}, {0.42f, 0.86f}, {0.14f, 0.1f}, {-0.12f, 0.1f}}));
  const float disc = subtract(circle(p, {0, -0.3f}, 0.5f), polygon(p, starPoints({0, -0.32f}, 0.3f, 0.13f)));
  // The ribbons are cut back to radius 0.58 around a disc of 0.5, leaving a transparent gap of
  // 0.08, about 5 pixels, so the disc reads as lying in front.
  return unite(subtract(ribbons, circle(p, {0, -0.3f}, 0.58f)), disc);
}
float gift(Vec2 p) {
  float d = unite(box(p, {0, -0.3f}, {0.58f, 0.42f}, 0.05f), box(p, {0, 0.25f}, {0.7f, 0.14f}, 0.05f));
  // One cut is the vertical ribbon, the other a slot from y = 0.05 to 0.11 that parts the box from
  // the lid. The bow is united afterwards so that the ribbon cut does not reach it.
  d = subtract(d, unite(box(p, {0, -0.1f}, {0.1f, 0.8f}), box(p, {0, 0.08f}, {0.8f, 0.03f})));
  const float bow = unite(ring(circle(p, {-0.2f, 0.55f}, 0.15f), 0.06f), ring(circle(p, {0.2f, 0.55f}, 0.15f), 0.06f));
  return unite(d, bow);
}
float shield(Vec2 p) {
  const float outer = polygon(p, {{0, 0.84f}, {0.66f, 0.58f}, {0.6f, -0.1f}, {0, -0.84f}, {-0.6f, -0.1f}, {-0.66f, 0.58f}});
  const float check = unite(segment(p, {-0.26f, 0.02f}, {-0.06f, -0.2f}, 0.08f), segment(p, {-0.06f, -0.2f}, {0.3f, 0.3f}, 0.08f));
  // The tick is a hole in the shield, because a one-colour mask has no second colour to draw it
  // with.
  return subtract(outer, check);
}
float apps(Vec2 p) {
  // A distance far larger than the frame is the neutral start for unite(): the first tile always
  // replaces it.
  float d = 1e9f;
  for (float x : {-0.33f, 0.33f})
    for (float y : {-0.33f, 0.33f}) d = unite(d, box(p, {x, y}, {0.24f, 0.24f}, 0.08f));
  return d;
}
float podium(Vec2 p) {
  // The three blocks share a base line at y = -0.7 and differ in height: their tops are at 0.46 in
  // the middle, 0.1 on the left and -0.14 on the right.
  float d = unite(box(p, {0.0f, -0.12f}, {0.22f, 0.58f}, 0.04f), box(p, {-0.5f, -0.3f}, {0.22f, 0.4f}, 0.04f));
  d = unite(d, box(p, {0.5f, -0.42f}, {0.22f, 0.28f}, 0.04f));
  return unite(d, polygon(p, starPoints({0.0f, 0.68f}, 0.24f, 0.1f)));
}
float share(Vec2 p) {
  float d = unite(segment(p, {-0.45f, 0}, {0.45f, 0.45f}, 0.06f), segment(p, {-0.45f, 0}, {0.45f, -0.45f}, 0.06f));
  d = unite(d, circle(p, {-0.45f, 0}, 0.2f));
  return unite(d, unite(circle(p, {0.45f, 0.45f}, 0.2f), circle(p, {0.45f, -0.45f}, 0.2f)));
}
float info(Vec2 p) {
  // The letter is cut out of the disc: a dot above and a stem below.
  return subtract(circle(p, {0, 0}, 0.8f), unite(circle(p, {0, 0.38f}, 0.11f), box(p, {0, -0.2f}, {0.09f, 0.32f}, 0.04f)));
}
float grooves(Vec2 p, Vec2 c, Vec2 half, int n, bool horizontal) {
  float d = 1e9f;
  for (int i = 0; i < n; ++i) {
    // The centres of n equal strips over -1..1: with n = 5 they are -0.8, -0.4, 0, 0.4 and 0.8.
    // The factor 0.75 below then keeps the outer grooves away from the plate's edge.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
    d = horizontal ? unite(d, box(p, {c.x, c.y + t * half.y * 0.75f}, {half.x * 0.7f, 0.035f}, 0.03f))
                   : unite(d, box(p, {c.x + t * half.x * 0.75f, c.y}, {0.035f, half.y * 0.7f}, 0.03f));
  }
  return d;
}
float gas(Vec2 p) {
  const Vec2 c{0, 0}, half{0.34f, 0.78f};
  // The plate and its grooves share c and half, so changing the pedal's size moves the grooves
  // with it.
  return subtract(box(p, c, half, 0.16f), grooves(p, c, half, 5, true));
}
float brake(Vec2 p) {
  const Vec2 c{0, 0}, half{0.72f, 0.42f};
  return subtract(box(p, c, half, 0.16f), grooves(p, c, half, 6, false));
}
float steeringWheel(Vec2 p) {
  float d = ring(circle(p, {0, 0}, 0.68f), 0.11f);
  d = unite(d, circle(p, {0, 0}, 0.18f));
  // The spokes end near 0.66, within the rim's band from 0.57 to 0.79, so they meet it without
  // poking through.
  d = unite(d, segment(p, {0, 0}, {-0.66f, 0.08f}, 0.08f));
  d = unite(d, segment(p, {0, 0}, {0.66f, 0.08f}, 0.08f));
  return unite(d, segment(p, {0, 0}, {0, -0.66f}, 0.08f));
}
float joystick(Vec2 p) {
  float d = box(p, {0, -0.62f}, {0.66f, 0.16f}, 0.14f);
  d = unite(d, segment(p, {0, -0.5f}, {0, 0.2f}, 0.07f));
  return unite(d, circle(p, {0, 0.38f}, 0.26f));
}
float tilt(Vec2 p) {
  // Sampling at a point turned by -20 degrees draws the phone turned by +20, counter-clockwise.
  // The arcs below use the unturned p and stay level.
  const Vec2 q = rotate(p, -20.0f);
  float phone = subtract(box(q, {0, 0}, {0.3f, 0.56f}, 0.1f), box(q, {0, 0.02f}, {0.22f, 0.42f}, 0.03f));
  phone = unite(phone, circle(q, {0, -0.49f}, 0.04f));
  // Keeping only |y| up to 0.34 leaves two short arcs, one on each side of the phone.
  const float arcs = intersect(ring(circle(p, {0, 0}, 0.8f), 0.05f), box(p, {0, 0}, {1.0f, 0.34f}));
  return unite(phone, arcs);
}
float arrows(Vec2 p) {
  return unite(polygon(p, {{-0.85f, 0}, {-0.15f, 0.45f}, {-0.15f, -0.45f}}),
               polygon(p, {{0.85f, 0}, {0.15f, 0.45f}, {0.15f, -0.45f}}));
}
float graphics(Vec2 p) {
  float frame = subtract(box(p, {0, 0}, {0.8f, 0.6f}, 0.1f), box(p, {0, 0}, {0.66f, 0.46f}, 0.04f));
  // The hills are clipped to the same box that was cut out of the frame, so they stay inside the
  // picture's opening.
  float scene = intersect(unite(polygon(p, {{-0.66f, -0.46f}, {-0.2f, 0.18f}, {0.2f, -0.46f}}),
                                polygon(p, {{0.0f, -0.46f}, {0.34f, -0.02f}, {0.66f, -0.46f}})),
                          box(p, {0, 0}, {0.66f, 0.46f}));
  return unite(frame, unite(scene, circle(p, {0.36f, 0.22f}, 0.11f)));
}

// Evaluated once per pixel when an icon is first drawn. Subtracting a constant from a distance, as
// in Play, Left and Right, grows the shape by that amount and rounds its corners.
float shapeOf(Icon icon, Vec2 p) {
  switch (icon) {
    case Icon::Play: return polygon(p, {{-0.42f, 0.66f}, {0.7f, 0.0f}, {-0.42f, -0.66f}}) - 0.06f;
    case Icon::Pause: return unite(box(p, {-0.28f, 0}, {0.14f, 0.6f}, 0.06f), box(p, {0.28f, 0}, {0.14f, 0.6f}, 0.06f));
    case Icon::Gear: return gear(p);
    case Icon::Back:
      return unite(segment(p, {-0.5f, 0}, {0.6f, 0}, kStroke),
                   unite(segment(p, {-0.55f, 0}, {-0.1f, 0.45f}, kStroke), segment(p, {-0.55f, 0}, {-0.1f, -0.45f}, kStroke)));
    case Icon::Home:
      return unite(polygon(p, {{0, 0.78f}, {0.8f, 0.04f}, {-0.8f, 0.04f}}),
                   subtract(box(p, {0, -0.34f}, {0.52f, 0.42f}, 0.04f), box(p, {0, -0.5f}, {0.14f, 0.28f}, 0.04f)));
    case Icon::Restart: return restart(p);
    case Icon::Close: return cross(p, {0, 0}, 0.45f, 0.11f);
    case Icon::Check: return unite(segment(p, {-0.55f, 0.02f}, {-0.15f, -0.4f}, 0.11f), segment(p, {-0.15f, -0.4f}, {0.6f, 0.45f}, 0.11f));
    case Icon::Left: return polygon(p, {{-0.56f, 0}, {0.36f, 0.62f}, {0.36f, -0.62f}}) - 0.06f;
    case Icon::Right: return polygon(p, {{0.56f, 0}, {-0.36f, 0.62f}, {-0.36f, -0.62f}}) - 0.06f;
    case Icon::Sound: return unite(speaker(p), waves(p));
    case Icon::SoundOff: return unite(speaker(p), cross(p, {0.45f, 0}, 0.2f, 0.07f));
    case Icon::Music: return note(p);
    // The note is cut along a band of half width 0.14 before the slash of 0.07 is added, leaving a
    // transparent margin of 0.07 on each side of the line.
    case Icon::MusicOff: return unite(subtract(note(p), segment(p, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.14f)), slash(p));
    case Icon::Hand: return hand(p);
    case Icon::Video: return videoCamera(p);
    case Icon::Lock: return lock(p);
    case Icon::Star: return star(p);
    case Icon::StarEmpty: return ring(star(p), 0.06f);
    case Icon::Coin: return coinShape(p);
    case Icon::Cart: return cart(p);
    case Icon::Trophy: return trophy(p);
    case Icon::Medal: return medal(p);
    case Icon::Gift: return gift(p);
    case Icon::Shield: return shield(p);
    case Icon::Apps: return apps(p);
    case Icon::Podium: return podium(p);
    case Icon::Share: return share(p);
    case Icon::Info: return info(p);
    case Icon::Gas: return gas(p);
    case Icon::Brake: return brake(p);
    case Icon::SteeringWheel: return steeringWheel(p);
    case Icon::Joystick: return joystick(p);
    case Icon::Tilt: return tilt(p);
    case Icon::Arrows: return arrows(p);
    case Icon::Graphics: return graphics(p);
  }
  // A value without a case counts as outside everywhere, which yields an empty icon. Without a
  // default label the compiler can still warn about an enumerator that has no case.
  return 1.0f;
}

// make runs only while the key has no sprite, so the key must name everything the picture depends
// on; two pictures under one key would both show the first. Entries stay for the life of the
// program, and callers share the same sprite object. The map has no lock, so calls must not
// overlap between threads.
std::shared_ptr<sp::Sprite> cached(const std::string& key, const std::function<std::shared_ptr<sp::Texture>()>& make) {
  static std::map<std::string, std::shared_ptr<sp::Sprite>> sprites;
  auto& s = sprites[key];
  if (!s) s = sp::makeSprite(make(), key);
  return s;
}

sp::Color darker(sp::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

std::shared_ptr<sp::Sprite> iconSprite(Icon icon) {
  // The enumerator's number makes the key unique per icon. The mask is white, so one sprite serves
  // every tint.
  return cached("icon" + std::to_string(static_cast<int>(icon)), [icon] {
    return mask([icon](Vec2 p) { return shapeOf(icon, p); }, kIconSize, "icon");
  });
}

std::shared_ptr<sp::Sprite> coinSprite() {
  return cached("coin", [] {
    // Rim and face use the same two golds in opposite order, light to dark and dark to light,
    // which makes the face look sunken.
    const auto rim = [](Vec2 p) { return circle(p, {0, 0}, 0.9f); };
    const auto face = [](Vec2 p) { return circle(p, {0, 0.02f}, 0.74f); };
    const auto emblem = [](Vec2 p) { return polygon(p, starPoints({0, -0.02f}, 0.44f, 0.2f)); };
    // Intersecting with the face's own circle keeps the highlight from spilling onto the rim;
    // change both circles together.
    const auto shine = [](Vec2 p) { return intersect(circle(p, {0, 0.02f}, 0.74f), circle(p, {-0.5f, 0.6f}, 0.6f)); };
    return paint({{rim, palette::kGold, palette::kGoldDark},
                  {face, palette::kGoldDark, palette::kGold},
                  {emblem, Color::rgb(0xfff0b0), palette::kGold},
                  {shine, Color{1, 1, 1, 0.28f}, Color{1, 1, 1, 0.0f}}},
                 kIconSize, "coin");
  });
}

std::shared_ptr<sp::Sprite> starSprite(bool filled) {
  return cached(filled ? "star" : "starEmpty", [filled] {
    // Offsetting one outline both ways gives an even border: 0.04 outwards plus 0.07 inwards is
    // 0.11, about 7 pixels at this size.
    const auto outer = [](Vec2 p) { return star(p) - 0.04f; };
    const auto inner = [](Vec2 p) { return star(p) + 0.07f; };
    // Keeps the part of the inner star above y = 0.05.
    const auto shine = [](Vec2 p) { return intersect(star(p) + 0.07f, 0.05f - p.y); };
    if (filled)
      return paint({{outer, palette::kGoldDark, darker(palette::kGoldDark, 0.8f)},
                    {inner, Color::rgb(0xffe27a), palette::kGold},
                    {shine, Color{1, 1, 1, 0.25f}, Color{1, 1, 1, 0.1f}}},
                   kIconSize, "star");
    return paint({{outer, palette::kPanelEdge, palette::kPanelEdge}, {inner, palette::kSlot, palette::kNavy}},
                 kIconSize, "starEmpty");
  });
}

std::shared_ptr<sp::Sprite> newLevelSprite() {
  return cached("newLevel", [] {
    const auto tile = [](Vec2 p) { return box(p, {0, 0}, {0.96f, 0.96f}, 0.22f); };
    const auto face = [](Vec2 p) { return box(p, {0, 0.03f}, {0.88f, 0.86f}, 0.17f); };
    const auto rays = [](Vec2 p) {
      float d = 1e9f;
      // Each bar passes through the centre, so six bars at 30 degree steps make twelve rays. Their
      // half length of 1.4 exceeds the 1.25 to the face's corner. United into one shape, they do
      // not add up to a brighter spot where they cross.
      for (int i = 0; i < 6; ++i) d = unite(d, box(rotate(p, 30.0f * i), {0, 0}, {1.4f, 0.07f}));
      return intersect(d, box(p, {0, 0.03f}, {0.88f, 0.86f}, 0.17f));
    };
    const auto gloss = [](Vec2 p) { return intersect(box(p, {0, 0.03f}, {0.88f, 0.86f}, 0.17f), 0.1f - p.y); };
    // Painting order matters: the dark tile shows only as a border around the face, and the
    // translucent rays and gloss must follow the face to tint it.
    return paint({{tile, palette::kAccentDark, darker(palette::kAccentDark, 0.75f)},
                  {face, palette::kGold, palette::kAccent},
                  {rays, Color{1, 1, 1, 0.16f}, Color{1, 1, 1, 0.05f}},
                  {gloss, Color{1, 1, 1, 0.2f}, Color{1, 1, 1, 0.08f}}},
                 256, "newLevel");
  });
}

}  // namespace kit
