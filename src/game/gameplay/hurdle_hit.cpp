/*
 * Turns the first hit by the "ParentPlayer" object into a failed run. The hurdle is stopped and
 * the crash reported even without a HUD; the panel and the delayed gameOver flag, which UIManager
 * polls, need one.
 */
#include "game/gameplay/hurdle_hit.h"

#include "game/gameplay/UIManager.h"
#include "platform/core/engine.h"
#include "platform/core/rect_transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_events.h"

using namespace sp;

void HurdleHit::onCollisionEnter(Object& other) {
  if (other.tag() != "ParentPlayer" || Hardleshit) return;
  if (Effect) engine().instantiate(*Effect, other.transform().position(), other.transform().rotation());
  if (auto* events = vehicle::VehicleEvents::of(other)) events->reportCrash(other.transform().position());
  disableMotion();
  tween::motion().killTarget(&object());
  // Latches the hit, so further contacts can't repeat the effect or schedule a second crash.
  Hardleshit = true;

  UIManager* hud = UIManager::instance;
  if (!hud) return;
  if (hud->controls) {
    hud->controls->alpha = 0.0f;
    hud->controls->interactable = false;
    hud->controls->blocksRaycasts = false;
  }
  if (hud->gameFailed)
    tween::uiMoveAnchored(*hud->gameFailed, {0.0f, 0.0f}, 1.0f).setEase(tween::Ease::OutBounce).setUnscaled();
  // Owned by this component, so the call dies with the run's scene and can never reach the
  // HUD of a later run.
  invokeUnscaled("crash", 2.0f, [] {
    if (UIManager::instance) UIManager::instance->gameOver = true;
  });
}
