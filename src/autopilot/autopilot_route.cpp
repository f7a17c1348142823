/*
 * Measures a road polyline by arc length and turns its sharp corners into arcs. The constructor
 * stores one station per kept point; segmentAt finds the stretch that holds a station, and
 * pointAt, directionAt and project build on it, so all four need a route of at least two points.
 * roundCorners makes a route of its own from the given points, sizes an arc for each corner, then
 * copies the points out with the arcs in place of the corners.
 */
#include "autopilot/autopilot_route.h"

#include <algorithm>
#include <cmath>

using sp::Vec3;

AutopilotRoute::AutopilotRoute(std::vector<RoutePoint> points) {
  for (RoutePoint& p : points) {
    // The later of two close points wins: its speed, pause and wait replace those of the earlier
    // one.
    if (!points_.empty() && glm::distance(points_.back().position, p.position) < 0.05f) {
      points_.back() = p;
      continue;
    }
    stations_.push_back(points_.empty() ? 0.0f : stations_.back() + glm::distance(points_.back().position, p.position));
    points_.push_back(p);
  }
}

int AutopilotRoute::segmentAt(float s) const {
  const auto it = std::upper_bound(stations_.begin(), stations_.end(), s);
  const int i = static_cast<int>(it - stations_.begin());
  // With stations 0, 10 and 25, s = 10 gives 2, the stretch that starts there. The clamp turns s =
  // -1 into stretch 1 and s = 30 into stretch 2, so both indices i - 1 and i are valid.
  return std::clamp(i, 1, static_cast<int>(points_.size()) - 1);
}

Vec3 AutopilotRoute::directionAt(float s) const {
  const int i = segmentAt(s);
  return glm::normalize(points_[i].position - points_[i - 1].position);
}

Vec3 AutopilotRoute::pointAt(float s) const {
  const int i = segmentAt(s);
  // The offset is not clamped, which is what carries the line on past the ends: with stations 0,
  // 10 and 25, s = 28 lies 18 m from point 1, 3 m beyond the last point.
  return points_[i - 1].position + directionAt(s) * (s - stations_[i - 1]);
}

float AutopilotRoute::project(Vec3 p, float from, float to) const {
  float best = from, bestDistance = 1e30f;
  const int first = segmentAt(from), last = segmentAt(to);
  for (int i = first; i <= last; ++i) {
    const Vec3 a = points_[i - 1].position, ab = points_[i].position - a;
    const float len = stations_[i] - stations_[i - 1];
    const float along = std::clamp(glm::dot(p - a, ab) / (len * len), 0.0f, 1.0f);
    // The nearest spot on the stretch may lie outside the window, so it is pulled back to from or
    // to before its distance is measured. On a tie the earlier station stays.
    const float s = std::clamp(stations_[i - 1] + along * len, from, to);
    const float d = glm::distance(pointAt(s), p);
    if (d < bestDistance) {
      bestDistance = d;
      best = s;
    }
  }
  return best;
}

std::vector<RoutePoint> roundCorners(const std::vector<RoutePoint>& points, float radius,
                                     const std::function<float(float radius)>& speedOn) {
  constexpr float kMinTurn = 0.14f;  // radians (8 degrees): gentler bends stay as they are
  constexpr float kArcStep = 0.17f;  // radians between the points of an arc
  constexpr float kShare = 0.45f;    // of the straight run either side that an arc may take
  const AutopilotRoute route(points);
  const auto& pts = route.points();
  const auto& st = route.stations();
  const int n = static_cast<int>(pts.size());
  if (n < 3) return pts;

  auto flatDir = [&](int from, int to) {
    const Vec3 d = pts[to].position - pts[from].position;
    const Vec3 f{d.x, 0.0f, d.z};
    return glm::length(f) > 1e-3f ? glm::normalize(f) : Vec3{0.0f};
  };
  auto turnAt = [&](int i) {
    return std::acos(std::clamp(glm::dot(flatDir(i - 1, i), flatDir(i, i + 1)), -1.0f, 1.0f));
  };
  // The corners: points where the road turns, other than those the car stops or waits at.
  std::vector<int> corners;
  for (int i = 1; i + 1 < n; ++i)
    if (pts[i].pause <= 0.0f && !pts[i].wait && turnAt(i) >= kMinTurn) corners.push_back(i);

  struct Arc {
    int corner;
    float from, to;  // stations where it leaves and rejoins the route
    float turn, radius;
  };
  std::vector<Arc> arcs;
  for (size_t k = 0; k < corners.size(); ++k) {
    const int i = corners[k];
    // Straight runs back to the previous corner or stop and on to the next.
    int back = i - 1, ahead = i + 1;
    while (back > 0 && pts[back].pause <= 0.0f && !pts[back].wait && turnAt(back) < kMinTurn) --back;
    while (ahead < n - 1 && pts[ahead].pause <= 0.0f && !pts[ahead].wait && turnAt(ahead) < kMinTurn) ++ahead;
    const float runIn = st[i] - st[back], runOut = st[ahead] - st[i];
    const float turn = turnAt(i), half = std::tan(turn / 2.0f);
    // The tangent is the length cut off each side of the corner. For a 90 degree turn with radius
    // 10 and runs of 40 and 12 m, 10 m is wanted but 0.45 * 12 = 5.4 m is allowed, so the arc's
    // radius shrinks to 5.4. A share below one half keeps the arcs of neighbouring corners apart.
    const float tangent = std::min(radius * half, kShare * std::min(runIn, runOut));
    arcs.push_back({i, st[i] - tangent, st[i] + tangent, turn, tangent / half});
  }

  std::vector<RoutePoint> out;
  size_t a = 0;
  for (int i = 0; i < n; ++i) {
    // Arcs are in route order, so only the next one needs checking; the first point past its start
    // triggers it.
    if (a < arcs.size() && st[i] > arcs[a].from) {
      // The points within the arc give way to it; the arc keeps the slowest of their speeds.
      const Arc& arc = arcs[a];
      float speed = pts[arc.corner].speed;
      int j = i;
      for (; j < n && st[j] < arc.to; ++j) speed = std::min(speed, pts[j].speed);
      const float limit = speedOn(arc.radius);
      const Vec3 start = route.pointAt(arc.from), end = route.pointAt(arc.to);
      const Vec3 inUnit = flatDir(arc.corner - 1, arc.corner), outUnit = flatDir(arc.corner, arc.corner + 1);
      const float side = (inUnit.z * outUnit.x - inUnit.x * outUnit.z) > 0.0f ? 1.0f : -1.0f;  // +1 turning right
      const Vec3 right{inUnit.z, 0.0f, -inUnit.x};
      const Vec3 center = Vec3{start.x, 0.0f, start.z} + right * (side * arc.radius);
      // Turning the spoke about the centre traces the arc. Heading +z and turning to +x with
      // radius 5, it goes from (-5, 0, 0) to (0, 0, 5), which ends the arc 5 m ahead and 5 m to
      // the side of its start.
      const Vec3 spoke = Vec3{start.x, 0.0f, start.z} - center;
      const int steps = std::max(2, static_cast<int>(std::ceil(arc.turn / kArcStep)));
      for (int k = 0; k <= steps; ++k) {
        const float f = static_cast<float>(k) / steps;
        const float angle = side * arc.turn * f;  // swept about +Y
        const Vec3 q = center + Vec3{spoke.x * std::cos(angle) + spoke.z * std::sin(angle), 0.0f,
                                     -spoke.x * std::sin(angle) + spoke.z * std::cos(angle)};
        // A point's speed applies to the stretch ending there, so the arc's first point keeps the
        // speed and limit of the straight run leading in.
        out.push_back(k == 0 ? RoutePoint{{q.x, start.y, q.z}, pts[i].speed, 0.0f, false, pts[i].limit}
                             : RoutePoint{{q.x, glm::mix(start.y, end.y, f), q.z}, speed, 0.0f, false, limit});
      }
      // The loop's ++i then resumes at j, the first point at or past the arc's end.
      i = j - 1;
      ++a;
      continue;
    }
    out.push_back(pts[i]);
  }
  return out;
}

int stationCount(float until, float step) {
  // Written as negated comparisons so that NaN also gives 0.
  if (!(until >= 0.0f) || !(step > 0.0f)) return 0;
  const float n = std::floor(until / step) + 1.0f;
  // Compared as float before the cast, because converting a float too large for int is undefined.
  // For until = 1.2 and step = 0.5 the count is 3: 0, 0.5 and 1.
  return n < static_cast<float>(kMaxStations) ? static_cast<int>(n) : kMaxStations;
}
