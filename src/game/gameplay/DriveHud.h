#pragma once
// What the HUD tells the driver: the speed in km/h, a thin bar of the way along the route to
// the bay, the run's time, and, until the car first moves, the level's goal in a line at the
// top and the key legend. The clock runs from the car's first move until it parks or crashes,
// on real time while the game is not paused; it is left in "RunTime" for the results.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp {
class Image;
class Object;
class Text;
}  // namespace sp

class DriveHud : public sp::Component {
  SP_COMPONENT(DriveHud)
 public:
  sp::Text* speedText = nullptr;
  sp::Image* progressFill = nullptr;  // horizontal fill
  sp::Text* timeText = nullptr;
  sp::Object* goalLine = nullptr;
  sp::Object* keyLegend = nullptr;
  sp::Object* readouts = nullptr;     // speed, progress and time; shown while driving
  // The way along the route to the bay (0..1) at a position, given the last answer (so a
  // course that passes beside itself cannot make the bar jump). The scene sets it.
  std::function<float(sp::Vec3 at, float last)> progressAt;

  // "0:07.4", "1:02.0"
  static std::string clockText(float seconds);

  float kmh() const { return kmh_; }
  float progress() const { return progress_; }
  float runSeconds() const { return seconds_; }
  bool moved() const { return moved_; }

 protected:
  void start() override;
  void update() override;

 private:
  bool runEnded() const;

  float kmh_ = 0.0f, progress_ = 0.0f, seconds_ = 0.0f;
  bool driving_ = false, moved_ = false, stopped_ = false;
  int shownKmh_ = -1, shownTenths_ = -1;
};
