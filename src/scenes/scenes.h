#pragma once
// Scene authoring: one builder per scene places objects and sets component fields, as a scene
// editor would. registerScenes() makes every scene name loadable.
namespace sp {
class Engine;
class Scene;
}  // namespace sp

namespace scenes {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "Main Menu";
inline constexpr const char* kModeSelection = "Mode Selection";
inline constexpr const char* kLevelSelection = "Level Selection";
// The mode selection's Carrier button loads this name; it is the same level selection.
inline constexpr const char* kLevelSelectionAlias = "LevelSelection";
inline constexpr const char* kVehicleSelection = "Vehicle Selection";
inline constexpr const char* kGamePlay = "Game Play";
inline constexpr const char* kGameOver = "Game Over";

void registerScenes(sp::Engine& engine);

void buildSplash(sp::Scene& scene);
void buildMainMenu(sp::Scene& scene);
void buildModeSelection(sp::Scene& scene);
void buildLevelSelection(sp::Scene& scene);
void buildVehicleSelection(sp::Scene& scene);
void buildGamePlay(sp::Scene& scene);
void buildGameOver(sp::Scene& scene);

}  // namespace scenes
