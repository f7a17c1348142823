/*
 * Turns the axis name, target and timing fields into one endless ping-pong tween on the
 * component's own transform; an unrecognised axis name logs an error and starts no tween.
 */
#include "game/gameplay/hurdle_motion.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/tweens.h"

using namespace sp;

void HurdleMotion::start() {
  const auto a = tween::axisFromName(axis);
  if (!a) {
    Log::error(std::string(typeName()) + ": unknown axis \"" + axis + "\" on " + object().path());
    return;
  }
  tween::Handle h = rotates() ? tween::rotateLocalAxis(transform(), *a, value, time)
                              : tween::moveLocalAxis(transform(), *a, value, time);
  h.setEase(easeType).setDelay(delay).setPingPong(tween::kInfinite);
}
