// Placeholder until this screen is authored: it can load onwards through its loading manager.
#include "platform/core/scene.h"
#include "scenes/loading_screen.h"
#include "scenes/scenes.h"

namespace scenes {

void buildGamePlay(sp::Scene& scene) { addLoadingScreen(scene, nullptr); }

}  // namespace scenes
