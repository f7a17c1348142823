#pragma once
// Slides its object back and forth along one local axis for ever.
#include "gameplay/HurdleMotion.h"

class VerticalMovement : public HurdleMotion {
  SP_COMPONENT(VerticalMovement)
};
