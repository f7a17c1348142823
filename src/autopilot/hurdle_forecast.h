#pragma once
// Where the moving hurdles will be. Every hurdle swings or slides back and forth for ever with
// a known period (two legs and two pauses), so once it has been watched for one period its
// future repeats its past: the pose at t is the pose seen at t - k periods.
#include <deque>
#include <vector>

#include "platform/core/math.h"

// An oriented box in world space.
struct Obb {
  sp::Vec3 center{0.0f};
  sp::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  sp::Vec3 half{0.5f};
};

bool overlaps(const Obb& a, const Obb& b);

class HurdleForecast {
 public:
  // boxes: the hurdle's solid parts relative to the tracked pose. period in scaled seconds.
  // reach: where those parts can get to along the motion, in world space, if known.
  int add(float period, std::vector<Obb> boxes, std::vector<Obb> reach = {});
  enum class State {
    Resting,  // stands where it is for good (its motion was stopped)
    Dormant,  // stands still until a start zone sets it going
    Moving,
  };
  // One observation per frame, in increasing time.
  void record(int hurdle, double time, sp::Vec3 position, sp::Quat rotation, State state);

  // Whether car, a box at time t (now or later), meets a hurdle. A hurdle that is dormant, or
  // moves but has not yet been watched for a whole period, counts as in the way anywhere in its
  // reach (or, with none given, near where it is now).
  bool blocked(const Obb& car, double t) const;
  // The boxes of one hurdle at time t, or false when it cannot be told yet.
  bool boxesAt(int hurdle, double t, std::vector<Obb>& out) const;
  size_t size() const { return hurdles_.size(); }

 private:
  struct Sample {
    double time;
    sp::Vec3 position;
    sp::Quat rotation;
  };
  struct Hurdle {
    float period;
    std::vector<Obb> boxes;
    std::vector<Obb> reach;
    float radius = 0.0f;  // of the boxes around the tracked pose
    std::deque<Sample> samples;
    State state = State::Resting;
    double movingSince = -1.0;
  };
  bool poseAt(const Hurdle& h, double t, sp::Vec3& position, sp::Quat& rotation) const;
  static bool mayReach(const Hurdle& h, const Obb& car);
  static Obb place(const Obb& local, sp::Vec3 position, sp::Quat rotation);

  std::vector<Hurdle> hurdles_;
};
