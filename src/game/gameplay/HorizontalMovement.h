#pragma once
// Slides its object back and forth along one local axis for ever.
#include "game/gameplay/hurdle_motion.h"

class HorizontalMovement : public HurdleMotion {
  SP_COMPONENT(HorizontalMovement)
};
