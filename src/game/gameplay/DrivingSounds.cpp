/*
 * Polls the player vehicle once a frame, plays one-off sounds when a state flips, and steers the
 * volume and pitch of three loops. update() compares the current crash, parked and airborne states
 * with last frame's flags before storing them; storing first would hide every change. With no
 * running, active vehicle it stops the loops and returns early, leaving those flags as they were.
 */
#include "game/gameplay/DrivingSounds.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/UIManager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_events.h"
#include "platform/vehicle/vehicles.h"

using namespace sp;
using vehicle::VehicleController;
using vehicle::VehicleEvents;

namespace {

// Below this time scale the game is paused (0.001) and the loops fall silent.
constexpr float kPausedScale = 0.01f;
// How fast the squeal and scrape swell and fade, per second.
constexpr float kFade = 12.0f;

// Volume decides whether the loop runs. The 0.001 threshold matters because a fading level only
// approaches zero and would otherwise keep an inaudible loop playing.
void playLoop(AudioSource* s, float volume, float pitch) {
  if (!s) return;
  s->volume = volume;
  s->pitch = pitch;
  if (volume > 0.001f && !s->isPlaying()) s->play();
  if (volume <= 0.001f && s->isPlaying()) s->stop();
}

void playOnce(AudioSource* s, float volume) {
  if (!s) return;
  s->volume = volume;
  s->play();
}

}  // namespace

float DrivingSounds::enginePitch(float speedShare, float throttle) {
  return 0.8f + 1.6f * std::clamp(speedShare, 0.0f, 1.0f) + 0.15f * std::clamp(throttle, 0.0f, 1.0f);
}

// Ranges from 0.3, so an idling engine is still heard, to 0.85 at top speed and full throttle.
float DrivingSounds::engineVolume(float speedShare, float throttle) {
  return 0.3f + 0.25f * std::clamp(speedShare, 0.0f, 1.0f) + 0.3f * std::clamp(throttle, 0.0f, 1.0f);
}

void DrivingSounds::stopLoops() {
  for (AudioSource* s : {engineLoop, squeal, scrape})
    if (s) s->stop();
  // With the levels at zero, squeal and scrape swell from silence when driving resumes.
  squealLevel_ = scrapeLevel_ = 0.0f;
}

void DrivingSounds::onDisable() { stopLoops(); }

void DrivingSounds::update() {
  VehicleController* car = vehicle::Vehicles::playerVehicle();
  const VehicleEvents* events = car ? car->getComponent<VehicleEvents>() : nullptr;
  if (!car || !events || !car->engineRunning() || !car->object().activeInHierarchy()) {
    stopLoops();
    return;
  }
  const VehicleEvents::State& now = events->state();
  const UIManager* hud = UIManager::instance;
  // A hurdle hit takes the driving controls away at once (the crash flag follows 2 s later).
  const bool crashed = hud && hud->controls && !hud->controls->interactable;
  if (crashed && !wasCrashed_) playOnce(crash, 1.0f);
  if (now.parked && !wasParked_) playOnce(jingle, 1.0f);
  if (wasAirborne_ && !now.airborne && !crashed) playOnce(landing, 0.9f);
  wasCrashed_ = crashed;
  wasParked_ = now.parked;
  wasAirborne_ = now.airborne;

  const Time& time = engine().time();
  const bool paused = time.timeScale < kPausedScale;
  // The share of the remaining gap closed this frame, about 0.18 at 60 frames per second (1 -
  // e^-0.2). The exponential keeps the fade equal at any frame rate, and unscaled time lets it
  // finish during a pause.
  const float k = 1.0f - std::exp(-kFade * time.unscaledDeltaTime);
  squealLevel_ += ((paused ? 0.0f : now.skid) - squealLevel_) * k;
  scrapeLevel_ += ((now.scraping && !paused ? 1.0f : 0.0f) - scrapeLevel_) * k;

  const float kmh = car->speedKmh();
  // The absolute value makes a negative speed count like a positive one, and the floor of 1
  // prevents a division by zero.
  const float share = std::abs(kmh) / std::max(1.0f, car->tmpl().topSpeed);
  const float throttle = car->inputs().throttle;
  // Slow motion lowers the hum with the world; a pause silences it.
  const float slow = std::clamp(time.timeScale, 0.6f, 1.0f);
  playLoop(engineLoop, paused ? 0.0f : engineVolume(share, throttle), enginePitch(share, throttle) * slow);
  playLoop(squeal, 0.7f * squealLevel_, 0.9f + 0.3f * std::min(1.0f, share));
  playLoop(scrape, 0.8f * scrapeLevel_, 0.8f + 0.5f * std::min(1.0f, share));
}
