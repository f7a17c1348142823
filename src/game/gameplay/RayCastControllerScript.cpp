/*
 * Casts one ray down per update and lets its result decide everything else. A hit on a "Parking"
 * object fills the HUD marker while the car is aligned, and any other hit empties it. A full
 * marker reports the park and schedules GameComplete, which only raises a flag that UIManager acts
 * on in its own update.
 */
#include "game/gameplay/RayCastControllerScript.h"

#include <algorithm>
#include <cstdio>

#include "game/flow/GlobalScript.h"
#include "game/gameplay/HandleTyreGrip.h"
#include "game/gameplay/UIManager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/rect_transform.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_events.h"

using namespace sp;

void RayCastControllerScript::awake() { claimInstance(); }

void RayCastControllerScript::onDestroy() {
  releaseInstance();
}

void RayCastControllerScript::update() {
  auto* grip = getComponentInParent<HandleTyreGrip>();
  auto* body = getComponentInParent<Rigidbody>();
  // The ray follows the world's down, not the car's, so a tilted car still looks at the ground
  // beneath it.
  const std::optional<RaycastHit> hit = Physics::raycast(transform().position(), -kUp, kRayLength);
  if (hit) {
    if (hit->tag == "Parking")
      onSpot(*hit->object);
    else
      offSpot();
    if (grip) grip->downforce = kBaseDownforce;
    if (body) body->setConstraints(kConstraintsNone);
    return;
  }
  if (grip) {
    // Builds up with each update without ground: 55000, 85000, 115000 and so on, until the next
    // hit sets it back to the base.
    grip->downforce += kAirDownforceStep;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", grip->downforce);
    Log::info(text);
  }
  if (body) body->setConstraints(kFreezeRotationZ);
}

void RayCastControllerScript::onSpot(Object& spot) {
  Log::info("pARK");
  // Stored before the checks below, so lastAngle() is current even when there is no HUD.
  angle = angleBetween(spot.transform().forward(), transform().forward());
  UIManager* hud = UIManager::instance;
  // Being misaligned on the spot only pauses the filling; the progress is lost in offSpot.
  if (angle >= 5.0f || GlobalScript::Park || !hud || !hud->parkignImage) return;
  Image& marker = *hud->parkignImage;
  marker.object().setActive(true);
  // Filling from empty takes about 100 aligned updates. The clamp lands on exactly 1, which the
  // comparison below relies on.
  marker.fillAmount = std::clamp(marker.fillAmount + 0.01f, 0.0f, 1.0f);
  if (marker.fillAmount != 1.0f) return;
  marker.object().setActive(false);
  if (auto* events = vehicle::VehicleEvents::of(object())) events->reportPark(transform().position());
  if (hud->gameComplete)
    tween::uiMoveAnchored(*hud->gameComplete, {0.0f, 0.0f}, 1.0f).setEase(tween::Ease::OutBounce).setUnscaled();
  // One more each frame the full marker stays aligned; the HUD ends the run once, and every
  // call still pending dies with this component when the run's scene goes.
  invokeUnscaled("GameComplete", 2.0f, [this] { GameComplete(); });
}

void RayCastControllerScript::offSpot() {
  UIManager* hud = UIManager::instance;
  if (!hud || !hud->parkignImage) return;
  hud->parkignImage->object().setActive(false);
  hud->parkignImage->fillAmount = 0.0f;
}

void RayCastControllerScript::GameComplete() {
  if (UIManager::instance) UIManager::instance->endPosition = true;
}
