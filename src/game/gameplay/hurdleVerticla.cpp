/*
 * Enables VerticalMovement on the linked Hurdle when an object tagged "Player" enters; a missing
 * Hurdle or component is ignored.
 */
#include "game/gameplay/hurdleVerticla.h"

#include "game/gameplay/VerticalMovement.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

void hurdleVerticla::onTriggerEnter(sp::Object& other) {
  if (other.tag() != "Player") return;
  sp::Log::info("Start");
  if (!Hurdle) return;
  if (auto* motion = Hurdle->getComponent<VerticalMovement>()) motion->setEnabled(true);
}
