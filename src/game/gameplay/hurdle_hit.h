#pragma once
// What the two hurdle-hit components share: on the first collision with the player's vehicle
// root, burst an effect at the vehicle, halt the hurdle, hide the driving controls, drop in
// the failed panel and, 2 real seconds later, flag the run as crashed.
#include <optional>

#include "platform/core/component.h"
#include "platform/core/prefab.h"

class HurdleHit : public sp::Component {
 public:
  std::optional<sp::Prefab> Effect;
  bool Hardleshit = false;

  void onCollisionEnter(sp::Object& other) override;

 protected:
  // The motion component this hurdle stops (HorizontalMovement or VerticalMovement).
  virtual void disableMotion() = 0;
};
