/*
 * Assembles the splash scene: the card first, then a loading screen, an object carrying the Splash
 * component, and last the ads.
 */
#include "game/flow/Splash.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "scenes/ads_setup.h"
#include "scenes/loading_screen.h"
#include "scenes/scenes.h"
#include "scenes/splash_card.h"

namespace scenes {

void buildSplash(sp::Scene& scene) {
  addSplashCard(scene);
  addLoadingScreen(scene, nullptr, true);
  scene.createObject("Splash").addComponent<Splash>();
  addAds(scene);
}

}  // namespace scenes
