/*
 * Turns what the player's car is doing into sound, once a frame. update() gathers the car, wheel,
 * contact and HUD state into one DrivingSample, feeds it to moments_, then fires one-shot sounds
 * from its edges and steers three loops through playLoop(). squealLevel_ and scrapeLevel_ carry
 * the fades from frame to frame. Without an active player car whose engine runs, the loops stop
 * and moments_ gets no sample.
 */
#include "gameplay/DrivingSounds.h"

#include <algorithm>
#include <cmath>

#include "gameplay/UIManager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"

using namespace sp;
using vehicle::VehicleController;

namespace {

// Below this time scale the game is paused (0.001) and the loops fall silent.
constexpr float kPausedScale = 0.01f;
// How fast the squeal and scrape swell and fade, per second.
constexpr float kFade = 12.0f;

// Called every frame, so play() is issued only while the source is silent. The 0.001 threshold
// gives a fade, which only creeps towards zero, a definite end.
void playLoop(AudioSource* s, float volume, float pitch) {
  if (!s) return;
  s->volume = volume;
  s->pitch = pitch;
  if (volume > 0.001f && !s->isPlaying()) s->play();
  if (volume <= 0.001f && s->isPlaying()) s->stop();
}

int bodyContacts(VehicleController& car) {
  Rigidbody* rb = car.rigidbody();
  PhysicsBody* body = rb ? rb->body() : nullptr;
  return body ? PhysicsSystem::of(engine()).world().contactCount(*body) : 0;
}

}  // namespace

// Ranges from 0.8 to 2.55; half speed at full throttle gives 0.8 + 0.8 + 0.15 = 1.75.
float DrivingSounds::enginePitch(float speedShare, float throttle) {
  return 0.8f + 1.6f * std::clamp(speedShare, 0.0f, 1.0f) + 0.15f * std::clamp(throttle, 0.0f, 1.0f);
}

// Never below 0.3, so an idling engine stays above playLoop()'s stop threshold.
float DrivingSounds::engineVolume(float speedShare, float throttle) {
  return 0.3f + 0.25f * std::clamp(speedShare, 0.0f, 1.0f) + 0.3f * std::clamp(throttle, 0.0f, 1.0f);
}

// Zeroing the levels makes the next squeal or scrape swell from silence.
void DrivingSounds::stopLoops() {
  for (AudioSource* s : {engineLoop, squeal, scrape})
    if (s) s->stop();
  squealLevel_ = scrapeLevel_ = 0.0f;
}

void DrivingSounds::onDisable() { stopLoops(); }

void DrivingSounds::update() {
  VehicleController* car = vehicle::Vehicles::playerVehicle();
  if (!car || !car->engineRunning() || !car->object().activeInHierarchy()) {
    stopLoops();
    return;
  }
  const Time& time = engine().time();
  DrivingSample s;
  s.dt = time.deltaTime;
  s.kmh = car->speedKmh();
  s.brake = car->inputs().brake;
  s.handbrake = car->inputs().handbrake;
  s.reversing = car->reversing();
  const auto wheels = car->wheelContacts();
  s.wheelsOnGround = static_cast<int>(std::count(wheels.begin(), wheels.end(), true));
  s.bodyContacts = bodyContacts(*car);
  const UIManager* hud = UIManager::instance;
  // A hurdle hit takes the driving controls away at once (the crash flag follows 2 s later).
  s.crashed = hud && hud->controls && !hud->controls->interactable;
  s.parked = hud && hud->parkignImage && hud->parkignImage->fillAmount >= 1.0f;
  moments_.update(s);

  if (moments_.crashed() && crash) crash->play();
  if (moments_.parked() && jingle) jingle->play();
  // Landing and bump share one source, so a landing wins when both come together, and a crash
  // suppresses the bump's thud.
  if (moments_.landed() && landing) {
    // An air time of 0.25 s gives 0.65; full volume is reached at 0.6 s.
    landing->volume = std::clamp(0.4f + moments_.landingAirTime(), 0.4f, 1.0f);
    landing->play();
  } else if (moments_.bumped() && landing && !moments_.crashed()) {
    landing->volume = 0.7f;  // the same thud, for the body meeting a rail
    landing->play();
  }

  const bool paused = time.timeScale < kPausedScale;
  // Unscaled time lets the fades finish while the game is paused. At 60 frames a second k is 1 -
  // exp(-0.2), about 0.18 of the remaining gap per frame.
  const float k = 1.0f - std::exp(-kFade * time.unscaledDeltaTime);
  squealLevel_ += ((moments_.hardBraking() && !paused ? 1.0f : 0.0f) - squealLevel_) * k;
  scrapeLevel_ += ((moments_.scraping() && !paused ? 1.0f : 0.0f) - scrapeLevel_) * k;

  // Reverse counts as speed too, and the floor of 1 prevents division by zero.
  const float share = std::abs(s.kmh) / std::max(1.0f, car->tmpl().topSpeed);
  const float throttle = car->inputs().throttle;
  // Slow motion lowers the hum with the world; a pause silences it.
  const float slow = std::clamp(time.timeScale, 0.6f, 1.0f);
  playLoop(engineLoop, paused ? 0.0f : engineVolume(share, throttle), enginePitch(share, throttle) * slow);
  playLoop(squeal, 0.7f * squealLevel_, 0.9f + 0.3f * std::min(1.0f, share));
  playLoop(scrape, 0.8f * scrapeLevel_, 0.8f + 0.5f * std::min(1.0f, share));
}
