/*
 * Hands out the engine's own settings by reference, so changes are shared.
 */
#include "platform/vehicle/controller_settings.h"

#include "platform/core/engine.h"

namespace sp::vehicle {

ControllerSettings& ControllerSettings::current() { return Engine::current().local<ControllerSettings>(); }

}  // namespace sp::vehicle
