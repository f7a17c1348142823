#pragma once
// Swings its object back and forth about one local axis for ever.
#include "game/gameplay/hurdle_motion.h"

class HorizontalRotation : public HurdleMotion {
  SP_COMPONENT(HorizontalRotation)

 protected:
  bool rotates() const override { return true; }
};
