#pragma once
// On the player's vehicle: plays the effect pool's particles at the moments its VehicleEvents
// finds or hears: tyre smoke while the tyres slide, sparks while the body scrapes, exhaust puffs
// at full throttle, dust on landing, debris on a crash, confetti on a completed park. A few
// puffs a second at most, so headless runs pay next to nothing for them.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp::vehicle {
class VehicleController;
class VehicleEvents;
struct VehicleEvent;
}  // namespace sp::vehicle

// The effect pool's entries, by index (EffectsManager.effects).
enum EffectKind : int { kEffectDust, kEffectSparks, kEffectConfetti, kEffectTyreSmoke, kEffectExhaust, kEffectDebris };

class VehicleEffects : public sp::Component {
  SP_COMPONENT(VehicleEffects)
 public:
  static constexpr float kSmokeEvery = 0.05f;    // seconds of scaled time between puffs
  static constexpr float kSparksEvery = 0.04f;
  static constexpr float kExhaustEvery = 0.14f;

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void heard(const sp::vehicle::VehicleEvent& e);
  static void play(int kind, sp::Vec3 at);

  sp::vehicle::VehicleEvents* events_ = nullptr;
  sp::vehicle::VehicleController* car_ = nullptr;
  int subscription_ = 0;
  float smokeTimer_ = 0.0f, sparksTimer_ = 0.0f, exhaustTimer_ = 0.0f;
};
