#pragma once
// Guides the last metres: within kRange of the bay it shows the distance left and the angle
// between the car and the bay's arrow, green once inside the parking rule's 5 degrees; and as
// the car slows near the bay the camera rises to look down on it, so the bay stays in view
// under the car.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp {
class Image;
class Object;
class Text;
namespace vehicle {
class VehicleCamera;
}
}  // namespace sp

struct GuideReading {
  float distance = 0.0f;  // metres, over the ground, from the car's middle to the bay's
  float angle = 0.0f;     // degrees 0..180 between the car's forward and the bay's arrow
  bool shown = false;     // within range
  bool aligned = false;   // inside the parking rule
  bool turnRight = false; // the arrow lies to the right of the car's heading
};

class ParkingGuide : public sp::Component {
  SP_COMPONENT(ParkingGuide)
 public:
  static constexpr float kRange = 15.0f;
  static constexpr float kAlignedBelow = 5.0f;  // the parking rule's angle
  // The camera looks down once the car is this slow within this distance.
  static constexpr float kOverviewKmh = 25.0f;
  static constexpr float kOverviewFrom = 12.0f;

  sp::Object* parkingHolder = nullptr;  // the level's parking point is its active child
  sp::Object* panel = nullptr;
  sp::Image* background = nullptr;
  sp::Text* distanceText = nullptr;
  sp::Text* angleText = nullptr;
  sp::Text* hintText = nullptr;
  sp::vehicle::VehicleCamera* camera = nullptr;
  sp::Color alignedColor{0.2f, 0.78f, 0.42f, 0.9f};
  sp::Color misalignedColor{1.0f, 0.72f, 0.2f, 0.9f};

  static GuideReading read(sp::Vec3 carPosition, sp::Vec3 carForward, sp::Vec3 bayPosition, sp::Vec3 bayForward);
  // How far the camera should look down (0..1) at a distance from the bay and a speed.
  static float overviewFor(float distance, float kmh);

  const GuideReading& reading() const { return reading_; }

 protected:
  void update() override;

 private:
  sp::Object* bay();

  sp::Object* bay_ = nullptr;
  GuideReading reading_;
  float overview_ = 0.0f;
  int shownDecimetres_ = -1, shownDegrees_ = -1;
  int shownHint_ = -1;
};
