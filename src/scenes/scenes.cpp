#include "scenes/scenes.h"

#include "game/common/scene_names.h"
#include "platform/core/engine.h"

namespace scenes {

void registerScenes(sp::Engine& engine) {
  engine.registerScene(sceneNames::Splash, buildSplash);
  engine.registerScene(sceneNames::MainMenu, buildMainMenu);
  engine.registerScene(sceneNames::ModeSelection, buildModeSelection);
  engine.registerScene(sceneNames::LevelSelection, buildLevelSelection);
  engine.registerScene(sceneNames::LevelSelectionAlias, buildLevelSelection);
  engine.registerScene(sceneNames::VehicleSelection, buildVehicleSelection);
  engine.registerScene(sceneNames::GamePlay, buildGamePlay);
  engine.registerScene(sceneNames::GameOver, buildGameOver);
}

}  // namespace scenes
