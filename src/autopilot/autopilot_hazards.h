#pragma once
// Where the route must stop for a hurdle: in front of every stretch that a hurdle can reach,
// the autopilot gets a wait point, at which it looks at the hurdle's future before going on.
#include <optional>
#include <vector>

#include "autopilot/autopilot_route.h"
#include "autopilot/hurdle_forecast.h"

struct Hazard {
  std::vector<Obb> sweep;        // the hurdle's boxes all along its motion
  std::optional<Obb> startZone;  // the trigger that starts it, when it waits for the player
};

// The room the autopilot keeps between the car and a hurdle, on each side.
inline constexpr sp::Vec3 kCarMargin{0.45f, 0.2f, 0.5f};

// The car's box standing on the route at s, grown by a margin on each side.
Obb carBoxAt(const AutopilotRoute& route, float s, sp::Vec3 half, sp::Vec3 margin = sp::Vec3{0.0f});

// The route with a wait point before each stretch that a hazard's sweep reaches, far enough
// back that the waiting car stands clear of every sweep, and past the hazard's start zone so
// that the hurdle is moving while the car waits. Hazards close together share one wait.
std::vector<RoutePoint> placeWaits(const std::vector<RoutePoint>& points, const std::vector<Hazard>& hazards,
                                   sp::Vec3 carHalf);
