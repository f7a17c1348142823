#include "autopilot/autopilot_hazards.h"

#include <algorithm>

using sp::Quat;
using sp::Vec3;

namespace {

constexpr float kStep = 0.5f;       // m between the route stations that are checked
constexpr float kClearance = 1.5f;  // m at least from a wait point to the first station in a hurdle's reach
constexpr float kRunUp = 8.0f;      // m wanted there, so the car crosses the reach at speed
constexpr float kStopRoom = 6.0f;   // m after a reach in which the car can stop for the next one

Quat facing(Vec3 dir) {
  const Vec3 z = glm::normalize(dir);
  Vec3 x = glm::cross(sp::kUp, z);
  x = glm::dot(x, x) > 1e-6f ? glm::normalize(x) : sp::kRight;
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

}  // namespace

Obb carBoxAt(const AutopilotRoute& route, float s, Vec3 half, Vec3 margin) {
  Obb box;
  box.rotation = facing(route.directionAt(s));
  box.center = route.pointAt(s) + box.rotation * Vec3{0.0f, half.y, 0.0f};
  box.half = half + margin;
  return box;
}

std::vector<RoutePoint> placeWaits(const std::vector<RoutePoint>& points, const std::vector<Hazard>& hazards,
                                   Vec3 carHalf) {
  const AutopilotRoute route(points);
  if (route.empty() || hazards.empty()) return points;

  // The stretches of the route within some hurdle's reach, in order.
  struct Reach {
    float from, to;
    const Hazard* first;
  };
  std::vector<Reach> reaches;
  for (int k = 0, n = stationCount(route.length(), kStep); k < n; ++k) {
    const float s = static_cast<float>(k) * kStep;
    const Obb car = carBoxAt(route, s, carHalf, kCarMargin);
    const Hazard* hit = nullptr;
    for (const Hazard& h : hazards)
      for (const Obb& b : h.sweep)
        if (!hit && overlaps(car, b)) hit = &h;
    if (!hit) continue;
    if (!reaches.empty() && reaches.back().to >= s - kStep * 1.5f)
      reaches.back().to = s;
    else
      reaches.push_back({s, s, hit});
  }
  // Where the middle of the car is in a start zone: the zone sees the car's cab, which is
  // shorter than its body.
  auto entersZone = [&](const Obb& zone, float until) -> std::optional<float> {
    for (int k = 0, n = stationCount(until, kStep); k < n; ++k)
      if (const float s = static_cast<float>(k) * kStep; overlaps(carBoxAt(route, s, {0.2f, carHalf.y, 0.2f}), zone)) return s;
    return std::nullopt;
  };

  // One wait in front of each reach, in the clear stretch before it, with a run-up if there is
  // room and past the hurdle's start zone; where the car could not stop clear of the reach
  // before, the two share the earlier wait.
  struct Wait {
    float at, reachIn;
  };
  std::vector<Wait> waits;
  float previousEnd = -1e9f;
  for (const Reach& reach : reaches) {
    const float earliest = std::max(previousEnd + kStopRoom, waits.empty() ? 0.0f : waits.back().at + 1.0f);
    const float latest = reach.from - kClearance;
    previousEnd = reach.to;
    if (latest < earliest) continue;
    float w = std::clamp(reach.from - kRunUp, earliest, latest);
    if (reach.first->startZone)
      if (const auto zone = entersZone(*reach.first->startZone, reach.from); zone && *zone + kStep <= latest)
        w = std::max(w, *zone + kStep);
    waits.push_back({w, reach.from - w});
  }

  const auto& pts = route.points();
  const auto& st = route.stations();
  std::vector<std::pair<float, RoutePoint>> out;
  for (size_t i = 0; i < pts.size(); ++i) out.emplace_back(st[i], pts[i]);
  for (const Wait& w : waits) {
    auto near = std::find_if(out.begin(), out.end(), [&](const auto& p) { return std::abs(p.first - w.at) < 0.3f; });
    if (near != out.end()) {
      near->second.wait = true;
      near->second.reachIn = w.reachIn;
      continue;
    }
    const RoutePoint& on = pts[route.segmentAt(w.at)];
    out.emplace_back(w.at, RoutePoint{route.pointAt(w.at), on.speed, 0.0f, true, on.limit, w.reachIn});
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RoutePoint> result;
  result.reserve(out.size());
  for (auto& [s, p] : out) result.push_back(p);
  return result;
}
