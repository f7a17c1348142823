#pragma once
// The hit component of a hurdle driven by VerticalMovement.
#include "game/gameplay/hurdle_hit.h"

class VerticalHardleDeath : public HurdleHit {
  SP_COMPONENT(VerticalHardleDeath)

 protected:
  void disableMotion() override;
};
