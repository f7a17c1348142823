#pragma once
// On the player's vehicle: looks straight down every frame. Over the parking spot and aligned
// with it, it fills the HUD's parking marker and, once full, completes the level 2 real seconds
// later. The same ray resets the tyre grip's press while there is ground below and lets it grow
// while there is none, blocking roll in the air.
#include "platform/core/component.h"
#include "platform/core/single_instance.h"

class RayCastControllerScript : public sp::Component, public sp::SingleInstance<RayCastControllerScript> {
  SP_COMPONENT(RayCastControllerScript)
 public:
  static constexpr float kRayLength = 7.0f;
  static constexpr float kBaseDownforce = 55000.0f;
  static constexpr float kAirDownforceStep = 30000.0f;

  void GameComplete();
  float lastAngle() const { return angle; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void onSpot(sp::Object& spot);
  void offSpot();

  float angle = 0.0f;
};
