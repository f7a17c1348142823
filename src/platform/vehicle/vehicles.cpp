#include "platform/vehicle/vehicles.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sp::vehicle {

namespace {

void addBox(Object& parent, const std::string& name, const VehicleBox& box) {
  Object& o = parent.createChild(name);
  o.transform().setLocalPosition(box.center);
  o.transform().setLocalScale(box.size);
  auto& r = o.addComponent<MeshRenderer>();
  r.primitive = PrimitiveMesh::Box;
  r.color = box.color;
  r.unlit = box.emissive;
  r.castShadows = !box.emissive;
}

void addBoxes(Object& parent, const std::string& name, const std::vector<VehicleBox>& boxes) {
  for (size_t i = 0; i < boxes.size(); ++i) addBox(parent, name + std::to_string(i), boxes[i]);
}

// A wheel object takes the wheel's pose each frame; its tyre lies along the axle (x) and a hub
// plate shows the spin.
void addWheel(Object& wheels, const char* name, const VehicleTemplate& t, Vec3 at) {
  Object& w = wheels.createChild(name);
  w.transform().setLocalPosition(at);
  Object& tyre = w.createChild("Tyre");
  tyre.transform().setLocalRotation(quatFromEuler({0, 0, 90}));
  tyre.transform().setLocalScale({2 * t.wheel.radius, t.wheel.width, 2 * t.wheel.radius});
  auto& r = tyre.addComponent<MeshRenderer>();
  r.primitive = PrimitiveMesh::Cylinder;
  r.color = t.look.wheelColor;
  Object& hub = w.createChild("Hub");
  hub.transform().setLocalScale({t.wheel.width * 1.05f, t.wheel.radius * 0.9f, t.wheel.radius * 0.25f});
  hub.addComponent<MeshRenderer>().color = Color::rgb(0xb8b8b8);
}

// The template moved so that its origin is the middle of the body box.
VehicleTemplate rootedAtBody(const VehicleTemplate& t) {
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

VehicleController*& Vehicles::player() {
  static VehicleController* current = nullptr;
  return current;
}

VehicleController* Vehicles::playerVehicle() { return player(); }

void Vehicles::registerPlayerVehicle(VehicleController& vehicle) {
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

                  Object& cabin = root.createChild("Cabin");
                  cabin.setTag(opt.colliderTag);
                  cabin.transform().setLocalPosition(t.look.cabin.center);
                  cabin.addComponent<BoxCollider>().size = t.look.cabin.size;

                  Object& look = root.createChild("Look");
                  addBox(look, "Body", t.look.body);
                  addBox(look, "Cabin", t.look.cabin);
                  addBoxes(look, "Bumper", t.look.bumpers);
                  addBoxes(look, "Light", t.look.lights);
                  addBoxes(look, "Detail", t.look.details);

                  Object& wheels = root.createChild("Wheels");
                  addWheel(wheels, "WheelFrontLeft", t, t.wheelPositions[kFrontLeft]);
                  addWheel(wheels, "WheelFrontRight", t, t.wheelPositions[kFrontRight]);
                  addWheel(wheels, "WheelRearLeft", t, t.wheelPositions[kRearLeft]);
                  addWheel(wheels, "WheelRearRight", t, t.wheelPositions[kRearRight]);
                }};
  Engine::current().instantiate(prefab, opt.parent);
  made->placeOnGround(position, rotation);
  made->setCanControl(opt.canControl);
  if (opt.engineRunning) made->startEngine();
  if (opt.registerAsPlayer) registerPlayerVehicle(*made);
  return *made;
}

}  // namespace sp::vehicle
