/*
 * A route is a polyline with a running distance, its station, stored for each point. Every query
 * first finds the segment for a station through segmentAt, then works along that segment. Queries
 * need at least two points.
 */
#include "gameplay/AutopilotRoute.h"

#include <algorithm>

using sp::Vec3;

AutopilotRoute::AutopilotRoute(std::vector<RoutePoint> points) {
  for (RoutePoint& p : points) {
    // Points under 5 cm apart are merged, the later one replacing the earlier, since directionAt
    // normalises the segment and project divides by its squared length.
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
  // With stations 0, 10 and 25, s = 10 gives segment 2, which ends at point 2; s = 30 is clamped
  // to 2 as well.
  const int i = static_cast<int>(it - stations_.begin());
  return std::clamp(i, 1, static_cast<int>(points_.size()) - 1);
}

Vec3 AutopilotRoute::directionAt(float s) const {
  const int i = segmentAt(s);
  return glm::normalize(points_[i].position - points_[i - 1].position);
}

Vec3 AutopilotRoute::pointAt(float s) const {
  const int i = segmentAt(s);
  return points_[i - 1].position + directionAt(s) * (s - stations_[i - 1]);
}

float AutopilotRoute::project(Vec3 p, float from, float to) const {
  float best = from, bestDistance = 1e30f;
  const int first = segmentAt(from), last = segmentAt(to);
  for (int i = first; i <= last; ++i) {
    const Vec3 a = points_[i - 1].position, ab = points_[i].position - a;
    const float len = stations_[i] - stations_[i - 1];
    const float along = std::clamp(glm::dot(p - a, ab) / (len * len), 0.0f, 1.0f);
    // Clamped to the window, so a nearby stretch of route outside it cannot win.
    const float s = std::clamp(stations_[i - 1] + along * len, from, to);
    const float d = glm::distance(pointAt(s), p);
    if (d < bestDistance) {
      bestDistance = d;
      best = s;
    }
  }
  return best;
}
