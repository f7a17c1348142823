#pragma once
// The hit component of a hurdle driven by HorizontalMovement.
#include "game/gameplay/hurdle_hit.h"

class HurdleDeath : public HurdleHit {
  SP_COMPONENT(HurdleDeath)

 protected:
  void disableMotion() override;
};
