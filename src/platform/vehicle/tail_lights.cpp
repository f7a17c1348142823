/*
 * Recolours the lamps and sets the opacity of their glows from the inputs last applied to the
 * vehicle; the brake pedal counts as braking only outside reverse, because in reverse it drives
 * the car.
 */
#include "platform/vehicle/tail_lights.h"

#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sp::vehicle {

void TailLights::update() {
  if (!lamps || !vehicle) return;
  const VehicleInputs& in = vehicle->inputs();
  const bool braking = (in.brake > 0.05f && !vehicle->reversing()) || in.handbrake;
  // Unlit colours above 1 push the red lamps towards a glare.
  const Color rolling = lightsOn ? Color{1.0f, 0.8f, 0.8f, 1.0f} : Color{0.62f, 0.58f, 0.58f, 1.0f};
  lamps->color = braking ? Color{1.6f, 1.1f, 1.1f, 1.0f} : rolling;
  for (MeshRenderer* glow : glows) glow->color.a = braking ? 0.75f : 0.35f;
}

}  // namespace sp::vehicle
