#pragma once
// The autopilot of a level run, placed with the scene: its route is the level's waypoints,
// from the spawn point to the parking bay. It drives only once engaged (--autopilot, or the
// automation driver's "autopilot" verb).
#include "levels/level_file.h"

namespace sp {
class Scene;
}
class Autopilot;

Autopilot& addAutopilot(sp::Scene& scene, const levels::Level& level);
