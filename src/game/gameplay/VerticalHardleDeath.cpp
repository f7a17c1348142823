/*
 * Halts the hurdle on a hit by disabling its VerticalMovement, if it has one.
 */
#include "game/gameplay/VerticalHardleDeath.h"

#include "game/gameplay/VerticalMovement.h"
#include "platform/core/object.h"

void VerticalHardleDeath::disableMotion() {
  if (auto* motion = getComponent<VerticalMovement>()) motion->setEnabled(false);
}
