/*
 * Predicts where hurdles will be from a short history of their poses, and tests a car box against
 * them. add returns the index that record and boxesAt take; record must then be fed in time order,
 * as poseAt searches the samples by time. blocked asks boxesAt for the boxes at the wanted time
 * and tests them with overlaps; when no pose can be told, it falls back on mayReach, which errs
 * towards blocked.
 */
#include "autopilot/hurdle_forecast.h"

#include <algorithm>
#include <cmath>

using sp::Quat;
using sp::Vec3;

namespace {

// How far a hurdle that has not been watched long enough might reach beyond its boxes.
constexpr float kUnknownReach = 12.0f;
// Samples older than one period plus this are no longer needed.
constexpr double kKeep = 1.0;

}  // namespace

// Separating-axis test: the three face normals of each box and their nine cross products.
bool overlaps(const Obb& a, const Obb& b) {
  const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
  const Vec3 d = b.center - a.center;
  Vec3 axes[15];
  int n = 0;
  for (int i = 0; i < 3; ++i) axes[n++] = ra[i];
  for (int i = 0; i < 3; ++i) axes[n++] = rb[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const Vec3 c = glm::cross(ra[i], rb[j]);
      // Parallel edges give a cross product near zero, which cannot be normalized; the face
      // normals already cover that case.
      if (glm::dot(c, c) > 1e-8f) axes[n++] = glm::normalize(c);
    }
  for (int k = 0; k < n; ++k) {
    const Vec3 axis = axes[k];
    float pa = 0.0f, pb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      pa += a.half[i] * std::abs(glm::dot(ra[i], axis));
      pb += b.half[i] * std::abs(glm::dot(rb[i], axis));
    }
    // One axis with a gap proves the boxes apart. Boxes that just touch count as overlapping.
    if (std::abs(glm::dot(d, axis)) > pa + pb) return false;
  }
  return true;
}

int HurdleForecast::add(float period, std::vector<Obb> boxes, std::vector<Obb> reach) {
  Hurdle h;
  // Keeps the period above zero, since poseAt divides by it.
  h.period = std::max(period, 1e-3f);
  // A sphere of this radius around the tracked pose holds every box, however the hurdle is turned.
  for (const Obb& b : boxes) h.radius = std::max(h.radius, glm::length(b.center) + glm::length(b.half));
  h.boxes = std::move(boxes);
  h.reach = std::move(reach);
  hurdles_.push_back(std::move(h));
  return static_cast<int>(hurdles_.size()) - 1;
}

void HurdleForecast::record(int hurdle, double time, Vec3 position, Quat rotation, State state) {
  Hurdle& h = hurdles_[hurdle];
  // A hurdle that stands still needs just its latest pose. When it starts moving, movingSince
  // restarts the wait for a full period.
  if (state != State::Moving)
    h.samples.clear();
  else if (h.state != State::Moving)
    h.movingSince = time;
  h.state = state;
  h.samples.push_back({time, position, rotation});
  while (h.samples.size() > 2 && h.samples[1].time < time - h.period - kKeep) h.samples.pop_front();
}

bool HurdleForecast::poseAt(const Hurdle& h, double t, Vec3& position, Quat& rotation) const {
  if (h.samples.empty()) return false;
  const Sample& last = h.samples.back();
  if (h.state == State::Dormant) return false;
  if (h.state == State::Resting) {
    position = last.position;
    rotation = last.rotation;
    return true;
  }
  if (last.time - h.movingSince < h.period) return false;
  // Steps back by whole periods to a time already seen: with period 4, last sample at 10 and t =
  // 17, ceil(7 / 4) = 2 periods come off, giving 9.
  if (t > last.time) t -= std::ceil((t - last.time) / h.period) * h.period;
  const auto after = std::lower_bound(h.samples.begin(), h.samples.end(), t,
                                      [](const Sample& s, double v) { return s.time < v; });
  // At or before the oldest sample there is nothing to interpolate from, so the pose at that end
  // of the history is used.
  if (after == h.samples.begin() || after == h.samples.end()) {
    const Sample& s = after == h.samples.end() ? last : *after;
    position = s.position;
    rotation = s.rotation;
    return true;
  }
  const Sample& before = *(after - 1);
  const float f = static_cast<float>((t - before.time) / std::max(after->time - before.time, 1e-9));
  position = glm::mix(before.position, after->position, f);
  rotation = glm::slerp(before.rotation, after->rotation, f);
  return true;
}

Obb HurdleForecast::place(const Obb& local, Vec3 position, Quat rotation) {
  return {position + rotation * local.center, rotation * local.rotation, local.half};
}

bool HurdleForecast::boxesAt(int hurdle, double t, std::vector<Obb>& out) const {
  const Hurdle& h = hurdles_[hurdle];
  Vec3 p;
  Quat q;
  // On failure out is left as it was, so callers must check the result before reading it.
  if (!poseAt(h, t, p, q)) return false;
  out.clear();
  for (const Obb& b : h.boxes) out.push_back(place(b, p, q));
  return true;
}

bool HurdleForecast::mayReach(const Hurdle& h, const Obb& car) {
  // Needs at least one sample; blocked skips hurdles that have none. Without reach boxes it
  // compares the gap between two spheres with kUnknownReach: centres 16 m apart with radii 2 and 3
  // leave 11 m, which counts as reachable.
  const float carRadius = glm::length(car.half);
  if (h.reach.empty())
    return glm::distance(car.center, h.samples.back().position) - carRadius - h.radius < kUnknownReach;
  for (const Obb& b : h.reach)
    if (glm::distance(car.center, b.center) < carRadius + glm::length(b.half) && overlaps(car, b)) return true;
  return false;
}

bool HurdleForecast::blocked(const Obb& car, double t) const {
  const float carRadius = glm::length(car.half);
  std::vector<Obb> boxes;
  for (size_t i = 0; i < hurdles_.size(); ++i) {
    const Hurdle& h = hurdles_[i];
    if (h.samples.empty()) continue;
    if (!boxesAt(static_cast<int>(i), t, boxes)) {
      // No forecast yet: anywhere the hurdle might get to is treated as occupied.
      if (mayReach(h, car)) return true;
      continue;
    }
    // Pivots can swing their boxes about, so the quick rejection uses the predicted pose.
    for (const Obb& b : boxes)
      if (glm::distance(car.center, b.center) < carRadius + glm::length(b.half) && overlaps(car, b)) return true;
  }
  return false;
}
