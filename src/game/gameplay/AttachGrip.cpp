/*
 * Enables HandleTyreGrip on an entering object tagged ParentPlayer and leaves its body constraints
 * as they are.
 */
#include "game/gameplay/AttachGrip.h"

#include "game/gameplay/HandleTyreGrip.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

using namespace sp;

void AttachGrip::onTriggerEnter(Object& other) {
  Log::info("Detach :" + other.name());
  if (other.tag() != "ParentPlayer") return;
  if (auto* grip = other.getComponent<HandleTyreGrip>()) grip->setEnabled(true);
}
