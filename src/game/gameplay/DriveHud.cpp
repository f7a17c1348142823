/*
 * Takes the driving display through one-way stages: hidden in the showroom, shown once the car can
 * be controlled, timed from its first movement, and with the clock stopped when the run ends.
 * update reads the player's vehicle each frame, and driving_, moved_ and stopped_ keep a stage
 * from being entered twice. The speed and time texts are rewritten only when their shown value
 * changes.
 */
#include "game/gameplay/DriveHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/common/pref_keys.h"
#include "game/gameplay/UIManager.h"
#include "platform/core/engine.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"

using namespace sp;

namespace {
// The car has moved once it is this fast (a settling car creeps slower).
constexpr float kMovedKmh = 2.0f;
// Below this time scale the run clock stands still.
constexpr float kPausedScale = 0.01f;

void setShown(Object* o, bool shown) {
  // Acts only on a real change of state and accepts null, so unassigned parts of the display are
  // skipped.
  if (o && o->activeSelf() != shown) o->setActive(shown);
}
}  // namespace

std::string DriveHud::clockText(float seconds) {
  // Cut off, not rounded: 83.47 seconds gives 834 tenths and reads "1:23.4". Negative input reads
  // "0:00.0".
  const int tenths = static_cast<int>(std::max(0.0f, seconds) * 10.0f);
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

void DriveHud::start() {
  setShown(goalLine, false);
  setShown(keyLegend, false);
  setShown(readouts, false);
}

bool DriveHud::runEnded() const {
  const UIManager* hud = UIManager::instance;
  // Without a HUD there is nothing to signal an end, so the run counts as still going.
  if (!hud) return false;
  const bool parked = hud->parkignImage && hud->parkignImage->fillAmount >= 1.0f;
  // A hurdle hit takes the driving controls away at once; the crash flag follows later.
  const bool hit = hud->controls && !hud->controls->interactable;
  return parked || hit || hud->gameOver || hud->endPosition;
}

void DriveHud::update() {
  const vehicle::VehicleController* car = vehicle::Vehicles::playerVehicle();
  if (!car) return;
  if (!driving_) {
    if (!car->canControl()) return;  // still in the showroom
    driving_ = true;
    setShown(readouts, true);
    setShown(goalLine, true);
    setShown(keyLegend, true);
  }
  // The sign is dropped, so reversing also counts as moving and shows a positive speed.
  kmh_ = std::abs(car->speedKmh());
  if (!moved_ && kmh_ >= kMovedKmh) {
    moved_ = true;
    setShown(goalLine, false);
    setShown(keyLegend, false);
  }
  // The callback receives the previous progress along with the position. Without a callback the
  // value stays as it is.
  if (progressAt) progress_ = std::clamp(progressAt(car->transform().position(), progress_), 0.0f, 1.0f);

  const Time& time = engine().time();
  if (moved_ && !stopped_) {
    if (runEnded()) {
      stopped_ = true;
      // Written once per run, in whole milliseconds: 12.5 seconds is stored as 12500.
      engine().prefs().setInt(keys::RunTime, static_cast<int>(std::lround(seconds_ * 1000.0f)));
    } else if (time.timeScale >= kPausedScale) {
      // Unscaled time keeps the clock honest in slow motion: at 0.65 speed a real second still
      // adds a full second.
      seconds_ += time.unscaledDeltaTime;
    }
  }

  if (speedText && static_cast<int>(kmh_) != shownKmh_) {
    shownKmh_ = static_cast<int>(kmh_);
    speedText->text = std::to_string(shownKmh_);
  }
  if (progressFill) progressFill->fillAmount = progress_;
  const int tenths = static_cast<int>(seconds_ * 10.0f);
  if (timeText && tenths != shownTenths_) {
    shownTenths_ = tenths;
    timeText->text = clockText(seconds_);
  }
}
