/*
 * Creates the Autopilot object and fills its route: the spawn point first, at the first waypoint's
 * speed or 20 km/h without waypoints, then each waypoint with its pause, speeds converted to m/s.
 */
#include "autopilot/autopilot_setup.h"

#include "autopilot/autopilot.h"
#include "platform/core/scene.h"

Autopilot& addAutopilot(sp::Scene& scene, const levels::Level& level) {
  auto& pilot = scene.createObject("Autopilot").addComponent<Autopilot>();
  constexpr float kKmh = 1.0f / 3.6f;
  const float first = level.waypoints.empty() ? 20.0f : level.waypoints.front().speed;
  pilot.waypoints.push_back({level.spawn.position, first * kKmh});
  for (const levels::Waypoint& w : level.waypoints) pilot.waypoints.push_back({w.position, w.speed * kKmh, w.pause});
  return pilot;
}
