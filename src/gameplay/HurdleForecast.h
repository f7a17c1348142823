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
  int add(float period, std::vector<Obb> boxes);
  // One observation per frame, in increasing time; moving: its motion is running.
  void record(int hurdle, double time, sp::Vec3 position, sp::Quat rotation, bool moving);

  // Whether car, a box at time t (now or later), meets a hurdle. A hurdle that moves but has not
  // yet been watched for a whole period counts as in the way within reach of where it is now.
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
    float radius = 0.0f;  // of the boxes around the tracked pose
    std::deque<Sample> samples;
    double movingSince = -1.0;  // -1 while at rest
  };
  bool poseAt(const Hurdle& h, double t, sp::Vec3& position, sp::Quat& rotation) const;
  static Obb place(const Obb& local, sp::Vec3 position, sp::Quat rotation);

  std::vector<Hurdle> hurdles_;
};
