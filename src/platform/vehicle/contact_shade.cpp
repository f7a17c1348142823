#include "platform/vehicle/contact_shade.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sp::vehicle {

void ContactShade::update() {
  if (!shade || !vehicle) return;
  int down = 0;
  for (bool c : vehicle->wheelContacts()) down += c;
  const float target = darkness * float(down) / 4.0f;
  // Eased over about a tenth of a second, so a wheel skipping off a bump does not flicker it.
  shown_ = shown_ < 0.0f ? target : shown_ + (target - shown_) * std::min(1.0f, Engine::current().time().deltaTime * 12.0f);
  shade->color.a = shown_;
}

}  // namespace sp::vehicle
