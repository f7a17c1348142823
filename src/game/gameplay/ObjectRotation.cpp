/*
 * Rotates about each enabled local axis, scaled by frame time so the speed does not depend on the
 * frame rate.
 */
#include "game/gameplay/ObjectRotation.h"

#include "platform/core/engine.h"

using namespace sp;

void ObjectRotation::update() {
  const float step = speed * engine().time().deltaTime;
  if (x) transform().rotate({step, 0.0f, 0.0f}, Space::Self);
  if (y) transform().rotate({0.0f, step, 0.0f}, Space::Self);
  if (z) transform().rotate({0.0f, 0.0f, step}, Space::Self);
}
