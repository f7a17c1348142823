#pragma once
// A vehicle's look, made by code from its template (in the root frame Vehicles::spawn uses, the
// middle of the body box at the origin): a body lofted along its length from a side profile
// (sill with wheel arches, bonnet and boot falling to the ends) and a top profile (nose and tail
// rounded off) through rounded cross-sections; a cabin lofted on it with tinted glass, pillars
// and a highlight streak on every window; bumpers and lights that follow the nose; mirrors; the
// template's details; and one wheel (tyre with rounded shoulders, five-spoke rim) shared by all
// four. Every part takes its colour from one small palette texture, so the body is one draw,
// everything that glows another and the four wheels one instanced draw.
#include <memory>

#include "platform/render/render_types.h"
#include "platform/vehicle/vehicle_template.h"

namespace sp {
struct Texture;
}

namespace sp::vehicle {

struct VehicleModel {
  std::shared_ptr<const MeshData> body;    // lit, casts shadows
  std::shared_ptr<const MeshData> lights;  // drawn unlit, so they glow: headlights, glowing details
  std::shared_ptr<const MeshData> tailLights;  // unlit too, brighter while braking
  std::shared_ptr<const MeshData> wheel;   // axle along x, centred on the wheel's middle
  std::shared_ptr<Texture> palette;        // the colours, one texel each
  Surface paint;                           // the body's shine, from its finish
};

// t is in the root frame (body box centred on the origin).
VehicleModel makeVehicleModel(const VehicleTemplate& t);
// The same, made once per look and kept for the rest of the run.
const VehicleModel& vehicleModel(const VehicleTemplate& t);
// The light two headlights throw on the road, soft at every edge: white, its shape in alpha.
const std::shared_ptr<Texture>& headlightPool();
// The soft glow round a lamp seen through the dusk: white, round, in alpha.
const std::shared_ptr<Texture>& lampGlow();
// The shade a vehicle casts on the road right under it: black, soft at every edge, in alpha.
const std::shared_ptr<Texture>& contactShade();

}  // namespace sp::vehicle
