#pragma once
// The heads-up display of "Game Play", built from the look kit:
//
//   "HUD" (Canvas, UIManager)
//     "Coins" / "Amount", "CoinsVideo", "Pause"
//     "LevelCard" / "Level", "Name", "Intro"            the chosen level, shown in the showroom
//     "Showroom" / "Previous", "Next", "Card" (showroom_card.h), "Buy" / "Label", "Drive"
//     "Controls" (CanvasGroup, inactive until Drive), "Drive"   see drive_hud.h
//     "Driving" (inactive until Drive: while uncovered, the keys drive and focus no button)
//     "ParkingMarker" (inactive, radial fill)
//     "Complete", "Failed"                                parked above the screen
//     "PauseMenu" / "Body" / "Resume", "Restart", "Home", "Settings"
//     "Exit" / "Body" / "Buttons" / "Stay", "Leave"
//     "InsufficientCash" (showroom_card.h), "WatchVideo", "Settings", "Loading"
#include <string>

#include "platform/ui/canvas.h"

namespace sp {
class Object;
class Scene;
}  // namespace sp
class UIManager;
class VehicleShowroom;

namespace scenes {

struct LevelCard {
  int number = 1;
  std::string name;
  std::string intro;
};

struct DriveSetup;

// The HUD, wired to the showroom's operations; returns its UIManager.
UIManager& addGamePlayHud(sp::Scene& scene, VehicleShowroom& showroom, const LevelCard& card, const DriveSetup& drive);

// How far above the screen the complete and failed panels wait: beyond the tallest canvas, so
// no edge of their veil shows in a 4:3 window.
inline constexpr float kParkedPanelY = sp::Canvas::kTallestHeight + 100.0f;

}  // namespace scenes
