/*
 * Enables the linked hurdle's HorizontalMovement when an object tagged "Player" enters the
 * trigger; other objects are ignored.
 */
#include "game/gameplay/Hurdles.h"

#include "game/gameplay/HorizontalMovement.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

void Hurdles::onTriggerEnter(sp::Object& other) {
  if (other.tag() != "Player") return;
  sp::Log::info("Start");
  if (!Hurdle) return;
  if (auto* motion = Hurdle->getComponent<HorizontalMovement>()) motion->setEnabled(true);
}
