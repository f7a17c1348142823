#pragma once
// The sounds of the player's drive: the engine's hum, whose pitch and loudness follow the
// speed and the throttle, tyre squeal while the tyres skid, a scrape while the body rubs a
// rail, a thump on landing, the crash into a hurdle and the parking jingle. The moments come
// from the vehicle's VehicleEvents; this sits on the HUD's sound-effects object, so the "Sound"
// setting switches all of it with that object.
#include "platform/core/component.h"

namespace sp {
class AudioSource;
}

class DrivingSounds : public sp::Component {
  SP_COMPONENT(DrivingSounds)
 public:
  sp::AudioSource* engineLoop = nullptr;  // looping
  sp::AudioSource* squeal = nullptr;      // looping
  sp::AudioSource* scrape = nullptr;      // looping
  sp::AudioSource* landing = nullptr;
  sp::AudioSource* crash = nullptr;
  sp::AudioSource* jingle = nullptr;

  // The engine's pitch and volume at a share of top speed (0..1) and throttle (0..1).
  static float enginePitch(float speedShare, float throttle);
  static float engineVolume(float speedShare, float throttle);

 protected:
  void update() override;
  void onDisable() override;

 private:
  void stopLoops();

  // The moments seen last frame, so each one-off sounds once as it begins.
  bool wasAirborne_ = false, wasParked_ = false, wasCrashed_ = false;
  float squealLevel_ = 0.0f, scrapeLevel_ = 0.0f;
};
