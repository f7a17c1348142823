#pragma once
// The hit component of a hurdle driven by VerticalMovement.
#include "gameplay/HurdleHit.h"

class VerticalHardleDeath : public HurdleHit {
  SP_COMPONENT(VerticalHardleDeath)

 protected:
  void disableMotion() override;
};
