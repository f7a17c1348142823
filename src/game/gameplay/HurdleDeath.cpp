/*
 * Stops a hurdle's slide by disabling its HorizontalMovement, if it has one.
 */
#include "game/gameplay/HurdleDeath.h"

#include "game/gameplay/HorizontalMovement.h"
#include "platform/core/object.h"

void HurdleDeath::disableMotion() {
  if (auto* motion = getComponent<HorizontalMovement>()) motion->setEnabled(false);
}
