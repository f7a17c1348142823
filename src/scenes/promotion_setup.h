#pragma once
// The cross-promotion of the menus and the results (docs/promotion.md):
//   main menu       "MoreAppsPage" (MoreAppsHandler + its list) behind the MORE APPS button,
//                   whose panel is "MoreAppsPanel"; "Canvas/SmallPromo" bottom left (with "Watch");
//                   "CrossPromotionFullScreen" (the video handler, "FullScreenPromo" with "Skip", "Close")
//   level selection "NativeAds" tile
//   results         "SelfCrossPromo" tile, "FullscreenCrossPromotion" window behind "MoreGames"
// Each handler's descriptor URL is a setting of its scene: the sample promotion server on this
// machine (tools/promo-server), unless --promo-base names another.
#include "scenes/kit/ui_kit.h"

namespace scenes {

inline constexpr const char* kPromoServer = "http://127.0.0.1:8765/";

void addMoreAppsList(sp::Scene& scene, sp::Object& canvas, sp::Button& moreAppsButton);
// The small promo on the screen's canvas (place it before the panels that must cover it); the
// handler and the full-screen promo on a root and canvas of their own above the screen.
void addVideoPromo(sp::Scene& scene, sp::Object& canvas, const kit::Place& smallPromo);
void addNativeAdsTile(sp::Scene& scene, sp::Object& canvas, const kit::Place& place);
void addSelfPromoTile(sp::Scene& scene, sp::Object& canvas, const kit::Place& place);
// The window, on a canvas of its own above the screen, and the button that opens it.
void addFullscreenPromo(sp::Scene& scene, sp::Object& canvas, const kit::Place& openButton);

}  // namespace scenes
