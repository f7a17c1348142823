/*
 * Measures each frame how far the player's car is from the bay and how far it is turned from the
 * bay's arrow, then feeds that one reading to both the camera and the panel. The bay is looked up
 * first, because without it, or without a car that can be controlled, the reading is reset and the
 * panel hides. Labels are rewritten only when the value they display changes.
 */
#include "game/gameplay/ParkingGuide.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"

using namespace sp;

namespace {
// How quickly the camera follows its overview target, per second.
constexpr float kOverviewRate = 2.5f;
}  // namespace

// Height is ignored, so a bay on a ramp is measured along x and z only. Exactly 15 m still shows
// the panel, while exactly 5 degrees doesn't count as aligned.
GuideReading ParkingGuide::read(Vec3 carPosition, Vec3 carForward, Vec3 bayPosition, Vec3 bayForward) {
  GuideReading r;
  const Vec3 d = bayPosition - carPosition;
  r.distance = std::sqrt(d.x * d.x + d.z * d.z);
  r.angle = angleBetween(bayForward, carForward);
  r.shown = r.distance <= kRange;
  r.aligned = r.angle < kAlignedBelow;
  // +x is right of +z, so the arrow is to the right when it is clockwise of the heading seen from above.
  r.turnRight = carForward.z * bayForward.x - carForward.x * bayForward.z > 0.0f;
  return r;
}

// Both factors must be high for a full overview. Nearness runs from 0 at 12 m to 1 at 4 m,
// slowness from 0 at 25 km/h to 1 at rest: 8 m at 12.5 km/h gives 0.5 * 0.5 = 0.25. Reversing
// counts like driving forward.
float ParkingGuide::overviewFor(float distance, float kmh) {
  const float near = std::clamp((kOverviewFrom - distance) / (kOverviewFrom - 4.0f), 0.0f, 1.0f);
  const float slow = std::clamp(1.0f - std::abs(kmh) / kOverviewKmh, 0.0f, 1.0f);
  return near * slow;
}

// The found spot is kept while it is active in the hierarchy, then searched for again. If several
// active children have a "Spot", the last one wins.
Object* ParkingGuide::bay() {
  if (bay_ && bay_->activeInHierarchy()) return bay_;
  bay_ = nullptr;
  if (parkingHolder)
    for (const auto& point : parkingHolder->children())
      if (point->activeSelf())
        if (Object* spot = point->find("Spot")) bay_ = spot;
  return bay_;
}

void ParkingGuide::update() {
  const vehicle::VehicleController* car = vehicle::Vehicles::playerVehicle();
  Object* spot = bay();
  const bool driving = car && car->canControl() && spot;
  if (driving) {
    const Transform& t = car->transform();
    reading_ = read(t.position(), t.forward(), spot->transform().position(), spot->transform().forward());
  } else {
    reading_ = {};
  }

  const float target = driving ? overviewFor(reading_.distance, car->speedKmh()) : 0.0f;
  // The exponential step makes the easing independent of frame rate: about 63% of the gap closes
  // in 0.4 s. With no car to guide the target is 0, so the camera eases back instead of jumping.
  overview_ += (target - overview_) * (1.0f - std::exp(-kOverviewRate * engine().time().unscaledDeltaTime));
  if (camera) camera->overview = overview_;

  if (panel && panel->activeSelf() != reading_.shown) panel->setActive(reading_.shown);
  if (!reading_.shown) return;
  // Tenths are cut, not rounded: 3.47 m becomes 34 and reads "3.4 m".
  const int decimetres = static_cast<int>(reading_.distance * 10.0f);
  if (distanceText && decimetres != shownDecimetres_) {
    shownDecimetres_ = decimetres;
    char text[24];
    std::snprintf(text, sizeof text, "%.1f m", decimetres / 10.0);
    distanceText->text = text;
  }
  const int degrees = static_cast<int>(std::lround(reading_.angle));
  if (angleText && degrees != shownDegrees_) {
    shownDegrees_ = degrees;
    angleText->text = std::to_string(degrees) + "\xC2\xB0";
  }
  // Doubles as the index into kHints: 0 aligned, 1 left, 2 right. The colour depends only on
  // alignment, so it can't go stale while the hint stays the same.
  const int hint = reading_.aligned ? 0 : reading_.turnRight ? 2 : 1;
  if (hint != shownHint_) {
    shownHint_ = hint;
    if (background) background->color = reading_.aligned ? alignedColor : misalignedColor;
    static constexpr const char* kHints[] = {"LINED UP - STOP IN THE BAY", "TURN LEFT TO LINE UP (5\xC2\xB0)",
                                             "TURN RIGHT TO LINE UP (5\xC2\xB0)"};
    if (hintText) hintText->text = kHints[hint];
  }
}
