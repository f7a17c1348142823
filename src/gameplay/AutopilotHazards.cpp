#include "gameplay/AutopilotHazards.h"

#include <algorithm>

using sp::Quat;
using sp::Vec3;

namespace {

constexpr float kStep = 0.5f;       // m between the route stations that are checked
constexpr float kClearance = 1.5f;  // m at least from a wait point to the first station in a hurdle's reach
constexpr float kRunUp = 8.0f;      // m wanted there, so the car crosses the reach at speed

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
  auto reached = [&](float s) -> const Hazard* {
    const Obb car = carBoxAt(route, s, carHalf, kCarMargin);
    for (const Hazard& h : hazards)
      for (const Obb& b : h.sweep)
        if (overlaps(car, b)) return &h;
    return nullptr;
  };
  auto entersZone = [&](const Obb& zone, float until) -> std::optional<float> {
    for (float s = 0.0f; s <= until; s += kStep)
      if (overlaps(carBoxAt(route, s, carHalf), zone)) return s;
    return std::nullopt;
  };

  std::vector<float> waits;
  float last = -1e9f;
  bool inside = false;
  for (float s = 0.0f; s <= route.length(); s += kStep) {
    const Hazard* h = reached(s);
    if (!h) {
      inside = false;
      continue;
    }
    if (inside) continue;
    inside = true;
    const float latest = s - kClearance, earliest = last + 1.0f;
    if (latest <= earliest) continue;  // within reach from the start, or of the previous wait
    // Far enough back for a run-up, and past the start zone if there is room.
    float w = std::max(s - kRunUp, earliest);
    if (h->startZone)
      if (const auto zone = entersZone(*h->startZone, s); zone && *zone + kStep <= latest) w = std::max(w, *zone + kStep);
    // The nearest spot clear of every hurdle: ahead up to the latest, else behind.
    float ahead = w;
    while (ahead <= latest && reached(ahead)) ahead += kStep;
    if (ahead <= latest) {
      w = ahead;
    } else {
      while (w > earliest && reached(w)) w -= kStep;
      if (w <= earliest) continue;  // the previous wait covers this one
    }
    waits.push_back(w);
    last = w;
  }

  const auto& pts = route.points();
  const auto& st = route.stations();
  std::vector<std::pair<float, RoutePoint>> out;
  for (size_t i = 0; i < pts.size(); ++i) out.emplace_back(st[i], pts[i]);
  for (float w : waits) {
    auto near = std::find_if(out.begin(), out.end(), [w](const auto& p) { return std::abs(p.first - w) < 0.3f; });
    if (near != out.end()) {
      near->second.wait = true;
      continue;
    }
    out.emplace_back(w, RoutePoint{route.pointAt(w), pts[route.segmentAt(w)].speed, 0.0f, true});
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RoutePoint> result;
  for (auto& [s, p] : out) result.push_back(p);
  return result;
}
