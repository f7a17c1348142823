// The generated vehicle models: every vehicle of the fleet gets its own closed-looking shape
// that stays within its authored look, faces wound outwards (backs are culled), one wheel mesh
// the size of its wheels, and colours from its palette.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/media/image.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_model.h"
#include "platform/vehicle/vehicles.h"
#include "support/engine_fixture.h"

namespace sp::vehicle {
namespace {

struct Bounds {
  Vec3 lo{1e9f}, hi{-1e9f};
  void add(Vec3 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  void add(const VehicleBox& b) {
    add(b.center - b.size * 0.5f);
    add(b.center + b.size * 0.5f);
  }
  bool contains(Vec3 p, float margin) const {
    return glm::all(glm::greaterThanEqual(p, lo - margin)) && glm::all(glm::lessThanEqual(p, hi + margin));
  }
};

// Faces whose winding disagrees with their own vertex normals would be culled from the front.
int wrongWound(const MeshData& m) {
  int wrong = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) ++wrong;
  }
  return wrong;
}

// Draws through the null renderer, which is what makes a vehicle's look.
class VehicleModelTest : public test::EngineTest {
 protected:
  VehicleModelTest() { engine().addSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>())); }
  MeshRenderer& part(VehicleController& car, const std::string& path) {
    return *car.object().find(path)->getComponent<MeshRenderer>();
  }
};

TEST_F(VehicleModelTest, EveryFleetVehicleHasItsOwnWellFormedModel) {
  Scene& s = scene();
  s.createObject("Ground").addComponent<BoxCollider>().size = {400, 1, 400};
  std::set<std::string> shapes;
  float x = -100.0f;
  for (const VehicleTemplate& authored : loadVehicleTemplates(defaultVehiclesFile())) {
    SCOPED_TRACE(authored.name);
    VehicleController& car = Vehicles::spawn(authored, {x += 12.0f, 0.5f, 0}, Quat{1, 0, 0, 0});
    frames(1);
    const VehicleTemplate& t = car.tmpl();  // in the root's frame
    const VehicleModel& model = vehicleModel(t);
    EXPECT_EQ(part(car, "Look/Body").mesh, model.body);
    EXPECT_EQ(part(car, "Look/Body").texture, model.palette);
    EXPECT_EQ(part(car, "Look/Lights").mesh, model.lights);
    EXPECT_TRUE(part(car, "Look/Lights").unlit);
    EXPECT_FALSE(part(car, "Look/Lights").castShadows);
    for (const char* w : {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"})
      EXPECT_EQ(part(car, std::string("Wheels/") + w + "/Tyre").mesh, model.wheel);

    Bounds look;
    for (const VehicleBox* b : {&t.look.body, &t.look.cabin}) look.add(*b);
    for (const auto* list : {&t.look.bumpers, &t.look.lights, &t.look.details})
      for (const VehicleBox& b : *list) look.add(b);
    Bounds made;
    for (const MeshData* m : {model.body.get(), model.lights.get()}) {
      ASSERT_FALSE(m->indices.empty());
      EXPECT_EQ(wrongWound(*m), 0);
      for (const Vertex& v : m->vertices) {
        made.add(v.position);
        EXPECT_TRUE(look.contains(v.position, 0.2f)) << v.position.x << " " << v.position.y << " " << v.position.z;
        EXPECT_GT(v.uv.x, 0.0f);
        EXPECT_LT(v.uv.x, 1.0f);
      }
    }
    // Fills its look: as long and as wide as the body, as tall as the cabin.
    EXPECT_NEAR(made.hi.z - made.lo.z, look.hi.z - look.lo.z, 0.25f);
    EXPECT_NEAR(made.hi.x - made.lo.x, t.look.body.size.x, 0.3f);

    EXPECT_EQ(wrongWound(*model.wheel), 0);
    Bounds wheel;
    for (const Vertex& v : model.wheel->vertices) wheel.add(v.position);
    EXPECT_NEAR(wheel.hi.y, t.wheel.radius, 1e-3f);
    EXPECT_NEAR(wheel.hi.z, t.wheel.radius, 0.01f);
    EXPECT_LE(wheel.hi.x, t.wheel.width * 0.5f + 0.04f);

    // The body's paint is in the palette.
    const Texture& p = *model.palette;
    ASSERT_EQ(p.rgba.size(), size_t(p.width) * 4);
    const auto byte = [](float c) { return uint8_t(std::lround(c * 255.0f)); };
    EXPECT_EQ(p.rgba[0], byte(t.look.body.color.r));
    EXPECT_EQ(p.rgba[1], byte(t.look.body.color.g));
    EXPECT_EQ(p.rgba[2], byte(t.look.body.color.b));

    shapes.insert(std::to_string(model.body->vertices.size()) + " " + std::to_string(made.hi.y) + " " +
                  std::to_string(made.hi.z - made.lo.z));
  }
  EXPECT_EQ(shapes.size(), 15u);
}

// A showroom spawns every vehicle and hides all but one: the hidden ones get their look only
// when first shown.
TEST_F(VehicleModelTest, HiddenVehicleIsModelledWhenFirstShown) {
  Scene& s = scene();
  s.createObject("Ground").addComponent<BoxCollider>().size = {40, 1, 40};
  VehicleController& car = Vehicles::spawn(loadVehicleTemplates(defaultVehiclesFile()).back(), {0, 0.5f, 0}, Quat{1, 0, 0, 0});
  car.object().setActive(false);
  frames(3);
  EXPECT_EQ(part(car, "Look/Body").mesh, nullptr);
  EXPECT_EQ(part(car, "Wheels/WheelRearLeft/Tyre").mesh, nullptr);
  car.object().setActive(true);
  frames(1);
  EXPECT_EQ(part(car, "Look/Body").mesh, vehicleModel(car.tmpl()).body);
  EXPECT_EQ(part(car, "Wheels/WheelRearLeft/Tyre").mesh, vehicleModel(car.tmpl()).wheel);
}

// The shade under a car is there while it stands on its wheels and gone while it flies; its
// tail lights burn at dusk while it rolls, brighter still on the brake.
TEST_F(VehicleModelTest, ShadeUnderTheCarFollowsItsWheelsAndTailLightsBurnAtDusk) {
  scene().createObject("Ground").addComponent<BoxCollider>().size = {400, 1, 400};
  const VehicleTemplate t = loadVehicleTemplates(defaultVehiclesFile()).front();
  VehicleController& day = Vehicles::spawn(t, {0, 0.5f, 0}, Quat{1, 0, 0, 0});
  SpawnOptions lit;
  lit.headlights = true;
  VehicleController& dusk = Vehicles::spawn(t, {8, 0.5f, 0}, Quat{1, 0, 0, 0}, lit);
  seconds(1.0);
  const float standing = part(day, "Look/Contact Shade").color.a;
  EXPECT_GT(standing, 0.5f);
  EXPECT_GT(part(dusk, "Look/Tail Lights").color.r, part(day, "Look/Tail Lights").color.r + 0.2f);

  day.placeOnGround({0, 60, 0}, Quat{1, 0, 0, 0});
  seconds(0.5);
  EXPECT_LT(part(day, "Look/Contact Shade").color.a, 0.02f) << "in the air";
  seconds(4.0);
  EXPECT_NEAR(part(day, "Look/Contact Shade").color.a, standing, 0.02f) << "landed";
}

TEST_F(VehicleModelTest, OneModelPerLook) {
  const VehicleTemplate t = loadVehicleTemplates(defaultVehiclesFile()).front();
  EXPECT_EQ(&vehicleModel(t), &vehicleModel(t));
  VehicleTemplate longer = t;
  longer.look.body.size.z += 1.0f;
  EXPECT_NE(vehicleModel(longer).body, vehicleModel(t).body);
}

}  // namespace
}  // namespace sp::vehicle
