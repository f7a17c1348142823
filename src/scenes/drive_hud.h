#pragma once
// The driving parts of the "Game Play" HUD, under its canvas:
//
//   "Controls" (CanvasGroup, inactive until Drive; OnScreenControls)
//     "Arrows" / "Left", "Right"      touch buttons
//     "Wheel" / "Mark"                 steering wheel (drag sideways)
//     "Joystick" / "Knob"              joystick (sideways steers, up gas, down brake)
//     "Pedals" / "Brake", "Gas"        every scheme but the joystick
//   "Drive" (DriveHud, ParkingGuide)
//     "Readouts" / "Progress" (track, "Fill"), "Time", "Speed" / "Value", "Unit"
//     "Goal" / "Text"                  the level's goal, until the car first moves
//     "Legend" / "Keys", "Pad", "Mouse" the key legend, until the car first moves
//     "Guide" / "Distance", "Angle", "Hint"  within 15 m of the bay
// and the driving sounds under the HUD's sound-effects object:
//   "Effects" (DrivingSounds) / "Engine", "Squeal", "Scrape", "Landing", "Crash", "Jingle", "Coins"
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace sp {
class AudioSource;
class Object;
namespace vehicle {
class VehicleCamera;
}
}  // namespace sp
class UIManager;

namespace scenes {

struct DriveSetup {
  std::vector<sp::Vec3> route;  // spawn, waypoints, bay
  std::string goal;             // the level card's intro
  sp::Object* parkingHolder = nullptr;
  sp::vehicle::VehicleCamera* camera = nullptr;
};

void addDrivingControls(sp::Object& canvas, UIManager& hud);
void addDriveReadouts(sp::Object& canvas, const DriveSetup& setup);
// The sources and the component that plays them, on the sound-effects object; returns the
// coin tick that the completion count plays.
sp::AudioSource& addDrivingSounds(sp::Object& effects);

}  // namespace scenes
