/*
 * Blends a recorded body's last two step poses by alpha, then moves whatever hangs below that body
 * by the same rigid offset.
 */
#include "platform/core/draw_poses.h"

#include <algorithm>

#include "platform/core/object.h"

namespace sp {

namespace {

Pose worldPose(const Object& o) { return {o.transform().position(), o.transform().rotation()}; }

Mat4 rigid(const Pose& p) { return glm::translate(Mat4{1.0f}, p.position) * glm::mat4_cast(p.rotation); }

}  // namespace

void DrawPoses::record(const Object& body, Pose before, Pose after) { bodies_[&body] = {before, after}; }

void DrawPoses::forget(const Object& body) { bodies_.erase(&body); }

void DrawPoses::setAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

// Fills drawn and current only when it returns a body; on nullptr callers must ignore both.
const Object* DrawPoses::carrier(const Object& o, Pose& drawn, Pose& current) const {
  if (bodies_.empty()) return nullptr;
  for (const Object* a = &o; a; a = a->parent()) {
    const auto it = bodies_.find(a);
    if (it == bodies_.end()) continue;
    current = worldPose(*a);
    // Moved since the step (a teleport, a respawn): drawn where it now is.
    if (!(current == it->second.after)) return nullptr;
    // With alpha 0.25, a body stepped from x = 2 to x = 4 is drawn at x = 2.5.
    drawn.position = glm::mix(it->second.before.position, it->second.after.position, alpha_);
    drawn.rotation = glm::slerp(it->second.before.rotation, it->second.after.rotation, alpha_);
    return a;
  }
  return nullptr;
}

Pose DrawPoses::drawnPose(const Object& o) const {
  Pose drawn, current;
  const Object* body = carrier(o, drawn, current);
  const Pose own = worldPose(o);
  if (!body) return own;
  // The turn from the body's current rotation to its drawn one. Unrotated, with the body at x = 4
  // drawn at 2.5, a child at x = 5 is drawn at 3.5.
  const Quat back = drawn.rotation * glm::inverse(current.rotation);
  return {drawn.position + back * (own.position - current.position), glm::normalize(back * own.rotation)};
}

Mat4 DrawPoses::drawnWorld(const Object& o) const {
  Pose drawn, current;
  const Object* body = carrier(o, drawn, current);
  if (!body) return o.transform().localToWorld();
  // The rigid matrices carry no scale, so the object's own scale in localToWorld is kept.
  return rigid(drawn) * glm::inverse(rigid(current)) * o.transform().localToWorld();
}

}  // namespace sp
