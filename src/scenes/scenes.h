#pragma once
// Scene authoring: one builder per scene places objects and sets component fields, as a scene
// editor would. registerScenes() makes every scene name of game/common/scene_names.h loadable.
#include <string_view>

namespace sp {
class Engine;
class Scene;
}  // namespace sp

namespace scenes {

void registerScenes(sp::Engine& engine);
// Whether registerScenes() registers a scene of that name.
bool isSceneName(std::string_view name);

void buildSplash(sp::Scene& scene);
void buildMainMenu(sp::Scene& scene);
void buildModeSelection(sp::Scene& scene);
void buildLevelSelection(sp::Scene& scene);
void buildVehicleSelection(sp::Scene& scene);
void buildGamePlay(sp::Scene& scene);
void buildGameOver(sp::Scene& scene);

}  // namespace scenes
