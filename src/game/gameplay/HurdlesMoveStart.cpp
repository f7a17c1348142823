/*
 * Logs one line when an object tagged "Player" enters the trigger.
 */
#include "game/gameplay/HurdlesMoveStart.h"

#include "platform/core/log.h"
#include "platform/core/object.h"

void HurdlesMoveStart::onTriggerEnter(sp::Object& other) {
  if (other.tag() == "Player") sp::Log::info("Start");
}
