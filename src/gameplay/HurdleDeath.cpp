/*
 * Supplies HurdleHit's motion-stopping step by disabling the sibling HorizontalMovement.
 */
#include "gameplay/HurdleDeath.h"

#include "gameplay/HorizontalMovement.h"
#include "platform/core/object.h"

void HurdleDeath::disableMotion() {
  if (auto* motion = getComponent<HorizontalMovement>()) motion->setEnabled(false);
}
