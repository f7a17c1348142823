#pragma once
// Every scene name the game loads, in one place; src/scenes registers a builder under each.
namespace sceneNames {
inline constexpr const char* Splash = "Splash";
inline constexpr const char* MainMenu = "Main Menu";
inline constexpr const char* ModeSelection = "Mode Selection";
inline constexpr const char* LevelSelection = "Level Selection";
// The mode selection's Carrier button loads this name; it is the same level selection.
inline constexpr const char* LevelSelectionAlias = "LevelSelection";
inline constexpr const char* VehicleSelection = "Vehicle Selection";
inline constexpr const char* GamePlay = "Game Play";
inline constexpr const char* GameOver = "Game Over";
}  // namespace sceneNames
