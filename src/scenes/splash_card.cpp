/*
 * Draws the splash emblem from distance shapes and lays it out with the game's name and tagline on
 * one canvas. Each shape is a function of a point, negative inside, and paint turns the list of
 * shapes and colour pairs into the sprite that addSplashCard puts on the badge.
 */
#include "scenes/splash_card.h"

#include "scenes/kit/ui_art.h"
#include "scenes/kit/ui_kit.h"

using namespace sp;
using namespace kit::art;
namespace palette = kit::palette;
namespace anchor = kit::anchor;

namespace scenes {
namespace {

// A blue parking sign with a white P, a gold ramp arching under it and a car leaping off it.
std::shared_ptr<Sprite> emblem() {
  // The sprite is made on the first call and kept for the life of the program; later calls share
  // it.
  static const std::shared_ptr<Sprite> made = [] {
    const auto badge = [](Vec2 p) { return box(p, {0, 0}, {0.8f, 0.8f}, 0.24f); };
    const auto rim = [badge](Vec2 p) { return ring(badge(p), 0.045f); };
    const auto letter = [](Vec2 p) {
      // Box sizes are half extents, so the stem, bowl and upper bar all reach 0.555: 0.035 + 0.52,
      // 0.24 + 0.22 + 0.095 and 0.46 + 0.095.
      const float stem = box(p, {-0.2f, 0.035f}, {0.1f, 0.52f});
      // The box cuts the ring off left of x = -0.16, and the stem, which reaches -0.1, covers the
      // cut.
      const float bowl = subtract(ring(circle(p, {0.04f, 0.24f}, 0.22f), 0.095f), box(p, {-0.4f, 0.24f}, {0.24f, 0.4f}));
      const float bar = unite(box(p, {-0.08f, 0.46f}, {0.12f, 0.095f}), box(p, {-0.08f, 0.02f}, {0.12f, 0.095f}));
      return unite(stem, unite(bowl, bar));
    };
    const auto ramp = [badge](Vec2 p) {
      // Adding 0.08 shrinks the badge, so the ramp stops short of the rim, which reaches 0.045
      // inward.
      return intersect(badge(p) + 0.08f, subtract(circle(p, {0.0f, -2.05f}, 1.55f), circle(p, {0.0f, -2.1f}, 1.43f)));
    };
    const auto car = [](Vec2 p) {
      // The point is moved into the car's own tilted frame, so body and wheels can be described as
      // if level.
      const Vec2 q = rotate(p - Vec2{0.5f, -0.36f}, -14.0f);
      const float shell = unite(box(q, {0.0f, 0.0f}, {0.2f, 0.055f}, 0.04f), box(q, {-0.02f, 0.08f}, {0.11f, 0.05f}, 0.04f));
      return unite(shell, unite(circle(q, {-0.12f, -0.06f}, 0.05f), circle(q, {0.12f, -0.06f}, 0.05f)));
    };
    const auto shine = [badge](Vec2 p) { return intersect(badge(p) + 0.05f, circle(p, {-0.7f, 0.95f}, 0.85f)); };
    return makeSprite(paint({{badge, palette::kPrimary, palette::kPrimaryDark},
                             {shine, Color{1, 1, 1, 0.18f}, Color{1, 1, 1, 0.0f}},
                             {rim, palette::kText, palette::kText},
                             {letter, palette::kText, Color::rgb(0xdde9ff)},
                             {ramp, palette::kGold, palette::kGoldDark},
                             {car, palette::kAccent, palette::kAccentDark}},
                            320, "splash emblem"),
                      "splash emblem");
  }();
  return made;
}

}  // namespace

void addSplashCard(Scene& scene) {
  Object& card = kit::canvas(scene, "Splash Card", 100);
  kit::backdrop(card, "Backdrop", Color::rgb(0x3f8fd8), palette::kNavy);
  auto& badge = kit::box(card, "Emblem", {anchor::kCenter, {0.0f, 150.0f}, {360.0f, 360.0f}}, Color{1, 1, 1, 1});
  badge.sprite = emblem();
  // The name's box starts at y = -30 (-130 + 100), exactly where the emblem's box ends (150 -
  // 180).
  Text& name = kit::label(card, "Name", "SKYPARK", {anchor::kCenter, {0.0f, -130.0f}, {1400.0f, 200.0f}}, 170.0f,
                          palette::kGold, TextAnchor::MiddleCenter, true);
  name.shadow = Color{0.0f, 0.0f, 0.0f, 0.45f};
  name.shadowOffset = {0.0f, -8.0f};
  kit::label(card, "Tagline", "STUNT PARKING", {anchor::kCenter, {0.0f, -260.0f}, {1000.0f, 80.0f}}, kit::type::kHeading,
             palette::kText, TextAnchor::MiddleCenter, true);
}

}  // namespace scenes
