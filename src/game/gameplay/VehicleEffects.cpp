/*
 * Turns the car's state and events into pooled particle effects. Lasting conditions such as
 * skidding are polled in update() and paced by a timer each, while single moments arrive through
 * the subscription made in start(). Both routes end in play(), which does nothing without a pool,
 * and both ignore a car that isn't the player's.
 */
#include "game/gameplay/VehicleEffects.h"

#include "game/gameplay/EffectsManager.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_events.h"

using namespace sp;
using namespace sp::vehicle;

void VehicleEffects::start() {
  events_ = getComponent<VehicleEvents>();
  car_ = getComponent<VehicleController>();
  if (events_) subscription_ = events_->subscribe([this](const VehicleEvent& e) { heard(e); });
}

void VehicleEffects::onDestroy() {
  // The subscribed callback captures this component, so it must be removed before the component is
  // gone. A subscription_ of 0 means there is nothing to remove.
  if (events_ && subscription_) events_->unsubscribe(subscription_);
}

void VehicleEffects::play(int kind, Vec3 at) {
  if (EffectsManager* pool = EffectsManager::Instance()) pool->PlayEffect(kind, at.x, at.y, at.z);
}

// Trails are puffs played every few hundredths of a second where the moment is.
void VehicleEffects::update() {
  if (!events_ || !car_ || !car_->isPlayerVehicle()) return;
  const VehicleEvents::State& s = events_->state();
  const float dt = engine().time().deltaTime;
  // The timers also run while nothing is happening, so the first puff of a new skid usually comes
  // at once. Resetting to 0 allows at most one round of puffs per update, however long the frame.
  smokeTimer_ += dt;
  sparksTimer_ += dt;
  exhaustTimer_ += dt;
  if (s.skid > 0.0f && smokeTimer_ >= kSmokeEvery) {
    smokeTimer_ = 0.0f;
    const float radius = car_->tmpl().wheel.radius;
    // Puffs start near the tyre's contact point: a 0.35 radius puts them 0.28 below the wheel's
    // centre, along the car's own up.
    for (int i = 0; i < 4; ++i)
      if (s.sliding[i]) play(kEffectTyreSmoke, car_->wheelPose(i).position - transform().up() * (radius * 0.8f));
  }
  if (s.scraping && sparksTimer_ >= kSparksEvery) {
    sparksTimer_ = 0.0f;
    play(kEffectSparks, s.scrapePoint);
  }
  if (s.fullThrottle && exhaustTimer_ >= kExhaustEvery) {
    exhaustTimer_ = 0.0f;
    const VehicleTemplate& t = car_->tmpl();
    // The pipe: under the rear bumper, off to the right.
    const Vec3 pipe{t.look.body.size.x * 0.28f, t.look.body.center.y - t.look.body.size.y * 0.35f,
                    t.look.body.center.z - t.look.body.size.z * 0.5f - 0.1f};
    // The offset is in the car's space and is converted here, so it turns with the car. A body 2
    // wide and 4 long, centred at z 0, gives x 0.56 and z -2.1.
    play(kEffectExhaust, transform().transformPoint(pipe));
  }
}

void VehicleEffects::heard(const VehicleEvent& e) {
  if (!car_ || !car_->isPlayerVehicle()) return;
  switch (e.moment) {
    case Moment::Land:
      play(kEffectDust, e.point);
      break;
    case Moment::Crash:
      // The pool may hold fewer entries than EffectKind names, so the index and the pointer are
      // checked before the tints are written. They must be set before play() to colour this burst.
      if (EffectsManager* pool = EffectsManager::Instance();
          pool && kEffectDebris < static_cast<int>(pool->effects.size()) && pool->effects[kEffectDebris]) {
        // Bits of the car itself among the dark ones.
        ParticleSettings& debris = pool->effects[kEffectDebris]->settings;
        debris.tints = {car_->tmpl().look.body.color, Color::rgb(0x2b2b2b), Color::rgb(0x5a5a5a),
                        car_->tmpl().look.body.color};
      }
      play(kEffectDebris, e.point);
      break;
    case Moment::Park:
      play(kEffectConfetti, e.point + Vec3{0.0f, 1.0f, 0.0f});
      break;
    default:
      break;
  }
}
