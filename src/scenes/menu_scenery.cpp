/*
 * Creates the canvas a menu screen is built on and paints its background from back to front:
 * backdrop, haze, skyline, road. Callers add their own elements to the returned canvas afterwards,
 * so those come later than the art.
 */
#include "scenes/menu_scenery.h"

#include <array>
#include <string>

#include "scenes/kit/ui_kit.h"

using namespace sp;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {

// x is the left edge, measured from the left of the skyline. The first tower ends at 40 + 150 =
// 190 and the second starts at 200.
struct Tower {
  float x, width, height;
};
// Left to right across the 1920-pixel reference width.
constexpr std::array<Tower, 12> kSkyline{{{40, 150, 300}, {200, 110, 420}, {320, 170, 250}, {500, 120, 360},
                                          {640, 200, 210}, {860, 130, 330}, {1010, 160, 260}, {1190, 110, 450},
                                          {1320, 180, 280}, {1520, 130, 380}, {1670, 150, 240}, {1830, 120, 340}}};

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

Object& menuCanvas(Scene& scene) {
  Object& canvas = kit::canvas(scene);
  kit::backdrop(canvas);
  Object& art = kit::stretched(canvas, "Scenery");
  // A haze that brightens towards the horizon, fading out upwards so it shows no edge.
  kit::gradientBox(art, "Haze", {anchor::kBottom, {0.0f, 110.0f}, {2400.0f, 560.0f}}, withAlpha(palette::kPrimary, 0.0f),
                   withAlpha(palette::kPrimary, 0.16f));
  // Raised by 110, the height of the road, so the towers stand on its upper edge.
  Object& city = kit::element(art, "Skyline", {anchor::kBottom, {0.0f, 110.0f}, {1920.0f, 460.0f}});
  for (size_t i = 0; i < kSkyline.size(); ++i) {
    const Tower& t = kSkyline[i];
    kit::gradientBox(city, "Tower" + std::to_string(i + 1), {anchor::kBottomLeft, {t.x, 0.0f}, {t.width, t.height}},
                     withAlpha(palette::kNavyLight, 0.55f), withAlpha(palette::kNavy, 0.55f), 6.0f);
  }
  Object& road = kit::element(art, "Road", {anchor::kBottom, {0.0f, 0.0f}, {2400.0f, 110.0f}});
  kit::gradientBox(road, "Deck", {anchor::kBottom, {0.0f, 0.0f}, {2400.0f, 110.0f}}, palette::kSlot, palette::kNight);
  kit::box(road, "Rail", {anchor::kTop, {0.0f, 0.0f}, {2400.0f, 8.0f}}, withAlpha(palette::kPrimary, 0.45f));
  // Each dash is 120 long and followed by a gap of 120. They start at 40, 280 and so on up to
  // 2200, so the last ends at 2320, inside the 2400-wide deck.
  for (int i = 0; i < 10; ++i)
    kit::box(road, "Dash" + std::to_string(i + 1), {anchor::kBottomLeft, {40.0f + 240.0f * static_cast<float>(i), 46.0f}, {120.0f, 12.0f}},
             withAlpha(palette::kGold, 0.55f), 6.0f);
  return canvas;
}

}  // namespace scenes
