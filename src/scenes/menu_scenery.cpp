#include "scenes/menu_scenery.h"

#include <array>
#include <string>

#include "platform/ui/canvas.h"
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
// Left to right across the 1920-pixel reference width; a wider screen spreads them out.
constexpr std::array<Tower, 12> kSkyline{{{40, 150, 300}, {200, 110, 420}, {320, 170, 250}, {500, 120, 360},
                                          {640, 200, 210}, {860, 130, 330}, {1010, 160, 260}, {1190, 110, 450},
                                          {1320, 180, 280}, {1520, 130, 380}, {1670, 150, 240}, {1830, 120, 340}}};

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Stretched across the screen's width, keeping its height and vertical place.
Object& widthOfScreen(Object& o) {
  RectTransform& rt = kit::rectOf(o);
  rt.anchorMin.x = 0.0f;
  rt.anchorMax.x = 1.0f;
  return o;
}

}  // namespace

Object& menuCanvas(Scene& scene) {
  Object& canvas = kit::canvas(scene);
  kit::backdrop(canvas);
  Object& art = kit::stretched(canvas, "Scenery");
  // A haze that brightens towards the horizon, fading out upwards so it shows no edge.
  widthOfScreen(kit::gradientBox(art, "Haze", {anchor::kBottom, {0.0f, 110.0f}, {0.0f, 560.0f}},
                                 withAlpha(palette::kPrimary, 0.0f), withAlpha(palette::kPrimary, 0.16f)).object());
  Object& city = widthOfScreen(kit::element(art, "Skyline", {anchor::kBottom, {0.0f, 110.0f}, {0.0f, 460.0f}}));
  for (size_t i = 0; i < kSkyline.size(); ++i) {
    const Tower& t = kSkyline[i];
    Object& tower = kit::gradientBox(city, "Tower" + std::to_string(i + 1), {anchor::kBottomLeft, {0.0f, 0.0f}, {t.width, t.height}},
                                     withAlpha(palette::kNavyLight, 0.55f), withAlpha(palette::kNavy, 0.55f), 6.0f)
                        .object();
    RectTransform& rt = kit::rectOf(tower);
    rt.anchorMin.x = rt.anchorMax.x = t.x / Canvas::kReferenceResolution.x;
  }
  Object& road = widthOfScreen(kit::element(art, "Road", {anchor::kBottom, {0.0f, 0.0f}, {0.0f, 110.0f}}));
  widthOfScreen(kit::gradientBox(road, "Deck", {anchor::kBottom, {0.0f, 0.0f}, {0.0f, 110.0f}}, palette::kSlot, palette::kNight).object());
  widthOfScreen(kit::box(road, "Rail", {anchor::kTop, {0.0f, 0.0f}, {0.0f, 8.0f}}, withAlpha(palette::kPrimary, 0.45f)).object());
  // Dashes every 240 reference pixels from the left, enough for the widest screen.
  for (int i = 0; i < 14; ++i)
    kit::box(road, "Dash" + std::to_string(i + 1), {anchor::kBottomLeft, {40.0f + 240.0f * static_cast<float>(i), 46.0f}, {120.0f, 12.0f}},
             withAlpha(palette::kGold, 0.55f), 6.0f);
  return canvas;
}

}  // namespace scenes
