#pragma once
// Where moving bodies are drawn. Physics moves dynamic bodies in fixed 0.02 s steps while frames
// come at their own rate, so a body's transform jumps a step at a time. Drawing each body between
// its poses before and after the latest step, by how far the frame is into the next step, makes
// motion even at any frame rate. Only drawing (renderer, cameras) reads these; the simulation and
// the game's rules read transforms, so they stay deterministic.
#include <unordered_map>

#include "platform/core/math.h"

namespace sp {

class Object;

struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool operator==(const Pose&) const = default;
};

class DrawPoses {
 public:
  // A body's world pose before and after the latest physics step (after = its transform then).
  void record(const Object& body, Pose before, Pose after);
  void forget(const Object& body);
  void clear() { bodies_.clear(); }
  bool empty() const { return bodies_.empty(); }

  // How far this frame is from the latest step towards the next, clamped to 0..1.
  void setAlpha(float alpha);
  float alpha() const { return alpha_; }

  // The world pose and matrix an object is drawn at: carried along by its nearest recorded
  // ancestor (itself included) from that body's transform to its in-between pose. An object
  // with no such ancestor, or whose body was moved by a script since the step, is drawn where
  // its transform is.
  Pose drawnPose(const Object& o) const;
  Mat4 drawnWorld(const Object& o) const;

 private:
  struct Entry {
    Pose before, after;
  };
  // The body that carries o and the pose it is drawn at, or nullptr.
  const Object* carrier(const Object& o, Pose& drawn, Pose& current) const;

  std::unordered_map<const Object*, Entry> bodies_;
  float alpha_ = 1.0f;
};

}  // namespace sp
