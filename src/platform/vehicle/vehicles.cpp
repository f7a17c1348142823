#include "platform/vehicle/vehicles.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/contact_shade.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/tail_lights.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_events.h"
#include "platform/vehicle/vehicle_model.h"

namespace sp::vehicle {

namespace {

// The generated look: the body, what glows, and the four wheels sharing one mesh. Each wheel
// object takes its wheel's pose every frame (steer, then spin about the axle, x). The model is
// made the first time one of them is drawn, so the showroom's hidden vehicles cost nothing
// until shown (models are kept per look once made).
void addLook(Object& root, const VehicleTemplate& t, bool headlights) {
  const auto tmpl = std::make_shared<const VehicleTemplate>(t);
  auto part = [&](Object& at, std::shared_ptr<const MeshData> VehicleModel::*mesh) -> MeshRenderer& {
    auto& r = at.addComponent<MeshRenderer>();
    r.makeLook = [tmpl, mesh](MeshRenderer& self) {
      const VehicleModel& model = vehicleModel(*tmpl);
      self.mesh = model.*mesh;
      self.texture = model.palette;
      if (mesh == &VehicleModel::body) self.surface = model.paint;
    };
    return r;
  };
  Object& look = root.createChild("Look");
  part(look.createChild("Body"), &VehicleModel::body);
  MeshRenderer& lights = part(look.createChild("Lights"), &VehicleModel::lights);
  lights.unlit = true;
  lights.castShadows = false;
  MeshRenderer& tail = part(look.createChild("Tail Lights"), &VehicleModel::tailLights);
  tail.unlit = true;
  tail.castShadows = false;
  auto& brakes = look.addComponent<TailLights>();
  brakes.lamps = &tail;
  brakes.vehicle = root.getComponent<VehicleController>();
  brakes.lightsOn = headlights;
  // Laid just above the road (the springs sit a little compressed at rest, so the road is above
  // the wheels' unloaded reach): an unlit picture whose shape is its alpha.
  const float ground = t.wheelPositions[kFrontLeft].y - t.wheel.radius + 0.14f;
  auto onRoad = [&](const char* name, Vec3 at, Vec2 size, std::shared_ptr<Texture> picture, Color color) -> MeshRenderer& {
    Object& o = look.createChild(name);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale({size.x, 1.0f, size.y});
    auto& r = o.addComponent<MeshRenderer>();
    r.primitive = PrimitiveMesh::Plane;
    r.texture = std::move(picture);
    r.color = color;
    r.unlit = true;
    r.castShadows = false;
    return r;
  };
  // A few centimetres higher than the headlights' pool, so it stays above the road when the
  // springs rise.
  auto& fade = look.addComponent<ContactShade>();
  fade.shade = &onRoad("Contact Shade", {0.0f, ground + 0.04f, t.look.body.center.z},
                       {t.look.body.size.x + 0.8f, t.look.body.size.z + 1.1f}, contactShade(), {0.0f, 0.0f, 0.0f, fade.darkness});
  fade.vehicle = brakes.vehicle;
  if (headlights) {
    const float front = t.look.body.center.z + t.look.body.size.z * 0.5f;
    onRoad("Headlight Beams", {0.0f, ground, front + 4.0f}, {2.8f, 8.0f}, headlightPool(), {1.0f, 0.92f, 0.7f, 0.45f});
    // A glow round each tail lamp, a plane standing just behind it and facing back.
    for (const VehicleBox& lamp : t.look.lights) {
      if (lamp.center.z > 0.0f) continue;
      Object& o = look.createChild("Tail Glow");
      o.transform().setLocalPosition(lamp.center - Vec3{0.0f, 0.0f, lamp.size.z * 0.5f + 0.04f});
      o.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
      o.transform().setLocalScale({lamp.size.x * 2.6f, 1.0f, lamp.size.y * 6.0f});
      auto& glow = o.addComponent<MeshRenderer>();
      glow.primitive = PrimitiveMesh::Plane;
      glow.texture = lampGlow();
      glow.color = {1.0f, 0.16f, 0.1f, 0.35f};
      glow.unlit = true;
      glow.castShadows = false;
      brakes.glows.push_back(&glow);
    }
  }

  Object& wheels = root.createChild("Wheels");
  const char* names[4] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
  for (int i = 0; i < 4; ++i) {
    Object& w = wheels.createChild(names[i]);
    w.transform().setLocalPosition(t.wheelPositions[size_t(i)]);
    part(w.createChild("Tyre"), &VehicleModel::wheel);
  }
}

// The template moved so that its origin is the middle of the body box.
VehicleTemplate rootedAtBody(const VehicleTemplate& t) {
  // Every position moves by the same vector, which keeps the parts' spacing. With a body centre at
  // y 0.6, a wheel centre at y 0.35 becomes -0.25 and the body centre becomes 0.
  const Vec3 shift = -t.look.body.center;
  VehicleTemplate r = t;
  r.centerOfMass += shift;
  for (Vec3& w : r.wheelPositions) w += shift;
  r.look.body.center += shift;
  r.look.cabin.center += shift;
  for (auto* boxes : {&r.look.bumpers, &r.look.lights, &r.look.details})
    for (VehicleBox& b : *boxes) b.center += shift;
  return r;
}

}  // namespace

namespace {
struct PlayerVehicle {
  VehicleController* vehicle = nullptr;
};
}  // namespace

VehicleController*& Vehicles::player() { return Engine::current().local<PlayerVehicle>().vehicle; }

VehicleController* Vehicles::playerVehicle() { return player(); }

void Vehicles::registerPlayerVehicle(VehicleController& vehicle) {
  // Compares before the assignment below: registering the current vehicle again must not release
  // its controls.
  if (player() != &vehicle) PlayerControls::releaseOnScreen();
  player() = &vehicle;
}

VehicleController& Vehicles::spawn(const VehicleTemplate& authored, Vec3 position, Quat rotation,
                                   const SpawnOptions& opt) {
  const VehicleTemplate t = rootedAtBody(authored);
  VehicleController* made = nullptr;
  Prefab prefab{t.name, [&](Object& root) {
                  root.setTag(opt.rootTag);
                  if (opt.firstChildren) opt.firstChildren(root);
                  root.addComponent<Rigidbody>();
                  auto& body = root.addComponent<BoxCollider>();
                  body.center = t.look.body.center;
                  body.size = t.look.body.size;
                  made = &root.addComponent<VehicleController>();
                  made->setTemplate(t, authored.look.body.center);
                  root.addComponent<VehicleEvents>();

                  Object& cabin = root.createChild("Cabin");
                  cabin.setTag(opt.colliderTag);
                  cabin.transform().setLocalPosition(t.look.cabin.center);
                  cabin.addComponent<BoxCollider>().size = t.look.cabin.size;

                  addLook(root, t, opt.headlights);
                }};
  Engine::current().instantiate(prefab, opt.parent);
  made->placeOnGround(position, rotation);
  made->setCanControl(opt.canControl);
  if (opt.engineRunning) made->startEngine();
  if (opt.registerAsPlayer) registerPlayerVehicle(*made);
  return *made;
}

}  // namespace sp::vehicle
