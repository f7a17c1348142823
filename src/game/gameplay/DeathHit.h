#pragma once
// A death zone: 3 seconds after the player enters it the HUD shows the failed panel and all
// but freezes the game. It never ends the run by itself.
#include "platform/core/component.h"

class DeathHit : public sp::Component {
  SP_COMPONENT(DeathHit)
 public:
  void onTriggerEnter(sp::Object& other) override;
};
