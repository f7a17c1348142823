/*
 * Maps scene names to builder functions in one table. Registration and the name check both read
 * it, so they cannot disagree, and a new scene needs just one row.
 */
#include "scenes/scenes.h"

#include "game/common/scene_names.h"
#include "platform/core/engine.h"

namespace scenes {

namespace {

struct Entry {
  const char* name;
  void (*build)(sp::Scene&);
};

// The level selection has two names with one builder, so either name loads it.
const Entry kScenes[] = {
    {sceneNames::Splash, buildSplash},
    {sceneNames::MainMenu, buildMainMenu},
    {sceneNames::ModeSelection, buildModeSelection},
    {sceneNames::LevelSelection, buildLevelSelection},
    {sceneNames::LevelSelectionAlias, buildLevelSelection},
    {sceneNames::VehicleSelection, buildVehicleSelection},
    {sceneNames::GamePlay, buildGamePlay},
    {sceneNames::GameOver, buildGameOver},
};

}  // namespace

void registerScenes(sp::Engine& engine) {
  for (const Entry& e : kScenes) engine.registerScene(e.name, e.build);
}

bool isSceneName(std::string_view name) {
  for (const Entry& e : kScenes)
    if (name == e.name) return true;
  return false;
}

}  // namespace scenes
