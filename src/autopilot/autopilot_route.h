#pragma once
// The autopilot's road: a polyline through the level's waypoints, measured by arc length, with
// the speed to hold on each stretch and the points where it must stop or wait.
#include <functional>
#include <vector>

#include "platform/core/math.h"

struct RoutePoint {
  sp::Vec3 position{0.0f};  // on the road surface
  float speed = 8.0f;       // m/s to hold on the stretch that ends here
  float pause = 0.0f;       // seconds to stand still here
  bool wait = false;        // hold here until the moving hurdles ahead leave the way clear
  float limit = 1e9f;       // m/s never to exceed on that stretch, even in a hurry (corners)
  float reachIn = 0.0f;     // m from a wait point to the hurdles' reach
};

class AutopilotRoute {
 public:
  AutopilotRoute() = default;
  // Consecutive points closer than a few centimetres are merged.
  explicit AutopilotRoute(std::vector<RoutePoint> points);

  bool empty() const { return points_.size() < 2; }
  float length() const { return stations_.empty() ? 0.0f : stations_.back(); }
  const std::vector<RoutePoint>& points() const { return points_; }
  // Arc length at which each point lies.
  const std::vector<float>& stations() const { return stations_; }

  // The arc length of the route point nearest to p, looked for between from and to only, so a
  // course that passes over or beside itself cannot make the car jump ahead.
  float project(sp::Vec3 p, float from, float to) const;
  // Points past either end continue the first or last stretch in a straight line.
  sp::Vec3 pointAt(float s) const;
  sp::Vec3 directionAt(float s) const;  // unit, along the stretch holding s
  // The stretch holding s: index of the point it ends at (1 .. size-1).
  int segmentAt(float s) const;

 private:
  std::vector<RoutePoint> points_;
  std::vector<float> stations_;
};

// How many stations `step` apart lie from 0 to `until`, both ends included, at most kMaxStations.
// Loops along a route count stations rather than add up float lengths: past 2^23 m adding half
// a metre changes nothing, and such a loop would never end.
inline constexpr int kMaxStations = 200000;
int stationCount(float until, float step);

// The corners of a route rounded into arcs the car can drive: each arc as wide as `radius`
// where the stretches either side leave room, limited to speedOn(arc radius). Points the car
// stops or waits at keep their sharp corner.
std::vector<RoutePoint> roundCorners(const std::vector<RoutePoint>& points, float radius,
                                     const std::function<float(float radius)>& speedOn);
