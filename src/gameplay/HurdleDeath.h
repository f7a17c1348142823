#pragma once
// The hit component of a hurdle driven by HorizontalMovement.
#include "gameplay/HurdleHit.h"

class HurdleDeath : public HurdleHit {
  SP_COMPONENT(HurdleDeath)

 protected:
  void disableMotion() override;
};
