#pragma once
// Moves its object up and down (or along any one local axis) for ever; a twin of
// VerticalMovement that hurdles authored as "rotating" use.
#include "game/gameplay/hurdle_motion.h"

class VerticalRotation : public HurdleMotion {
  SP_COMPONENT(VerticalRotation)
};
