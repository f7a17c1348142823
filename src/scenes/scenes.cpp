#include "scenes/scenes.h"

#include "platform/core/engine.h"

namespace scenes {

void registerScenes(sp::Engine& engine) {
  engine.registerScene(kSplash, buildSplash);
  engine.registerScene(kMainMenu, buildMainMenu);
  engine.registerScene(kModeSelection, buildModeSelection);
  engine.registerScene(kLevelSelection, buildLevelSelection);
  engine.registerScene(kLevelSelectionAlias, buildLevelSelection);
  engine.registerScene(kVehicleSelection, buildVehicleSelection);
  engine.registerScene(kGamePlay, buildGamePlay);
  engine.registerScene(kGameOver, buildGameOver);
}

}  // namespace scenes
