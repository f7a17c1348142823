// "Vehicle Selection" (the Training mode): five display vehicles on a turntable under an orbit
// camera. A tile per vehicle shows it; Play buys the shown vehicle when it is locked and the
// coins suffice, or moves on to level selection. The back key opens the exit confirmation.
#include <string>

#include "game/garage/CameraRotate.h"
#include "game/garage/PurchaseReport.h"
#include "game/garage/VehicleSelection.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/focus_marks.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/menu_dialogs.h"
#include "scenes/scenes.h"

using namespace sp;
namespace anchor = kit::anchor;
namespace palette = kit::palette;

namespace scenes {
namespace {

// The lock table of this screen covers the first five vehicles, so it offers exactly those.
constexpr int kDisplayVehicles = 5;
constexpr float kTileStep = 300.0f;

std::vector<vehicle::VehicleTemplate> displayTemplates() {
  try {
    std::vector<vehicle::VehicleTemplate> all = vehicle::loadVehicleTemplates(vehicle::defaultVehiclesFile());
    if (all.size() > kDisplayVehicles) all.resize(kDisplayVehicles);
    return all;
  } catch (const std::exception& e) {
    Log::error(std::string("Vehicle Selection: no vehicles to show: ") + e.what());
    return {};
  }
}

std::string priceLabel(int index, int price) { return index == 0 || price == 0 ? "FREE" : std::to_string(price); }

}  // namespace

void buildVehicleSelection(Scene& scene) {
  Object& world = scene.createObject("World");
  world.createChild("Light").addComponent<Light>();
  world.child(0)->transform().setLocalEulerAngles({45.0f, 30.0f, 0.0f});
  Object& floor = world.createChild("Turntable");
  floor.transform().setLocalPosition({0.0f, -0.25f, 0.0f});
  floor.transform().setLocalScale({9.0f, 0.5f, 9.0f});
  auto& disc = floor.addComponent<MeshRenderer>();
  disc.primitive = PrimitiveMesh::Cylinder;
  disc.color = palette::kPanelEdge;
  floor.addComponent<BoxCollider>();

  Object& display = world.createChild("Display");
  Object& cam = world.createChild("Camera");
  cam.setTag("MainCamera");
  // Yaw and pitch both positive: the orbit reads its start angles back as unsigned ones, so the
  // camera starts where it stands instead of swinging to a mirrored spot.
  const Vec3 aim{0.0f, -0.6f, 0.0f};
  cam.transform().setLocalPosition({-4.0f, 3.0f, -6.9f});
  cam.transform().lookAt(aim);
  cam.addComponent<Camera>().backgroundColor = palette::kNavy;
  auto& orbit = cam.addComponent<CameraRotate>();
  Object& target = world.createChild("Orbit Target");
  target.transform().setLocalPosition(aim);
  orbit.targetObject = &target.transform();
  orbit.averageDistance = 8.0f;
  orbit.minDistance = 4.5f;
  orbit.maxDistance = 14.0f;

  Object& root = scene.createObject("VehicleSelection");
  VehicleSelection& selection = root.addComponent<VehicleSelection>();

  Object& canvas = kit::canvas(scene, "Canvas");
  kit::label(canvas, "Title", "CHOOSE YOUR RIDE", {anchor::kTop, {0.0f, -50.0f}, {1200.0f, 110.0f}}, kit::type::kTitle,
             palette::kText, TextAnchor::MiddleCenter, true);
  Object& tiles = kit::element(canvas, "Vehicles", {anchor::kBottom, {0.0f, 150.0f}, {kTileStep * kDisplayVehicles, 170.0f}});

  const std::vector<vehicle::VehicleTemplate> shown = displayTemplates();
  for (size_t i = 0; i < shown.size(); ++i) {
    const vehicle::VehicleTemplate& t = shown[i];
    vehicle::SpawnOptions options;
    options.parent = &display;
    vehicle::VehicleController& car = vehicle::Vehicles::spawn(t, {0.0f, 0.05f, 0.0f}, Quat{1.0f, 0.0f, 0.0f, 0.0f}, options);
    car.object().setActive(i == 0);
    selection.vehicleList.push_back(&car.transform());
    selection.vehiclesPrice.push_back(t.price);

    const float x = (static_cast<float>(i) - (kDisplayVehicles - 1) * 0.5f) * kTileStep;
    Button& tile = kit::secondaryButton(tiles, "Vehicle" + std::to_string(i + 1), t.name,
                                        {anchor::kCenter, {x, 20.0f}, {kTileStep - 30.0f, 120.0f}});
    tile.bind(selection, "SelectVehicle", {static_cast<int>(i)});
    kit::label(tiles, "Price" + std::to_string(i + 1), priceLabel(static_cast<int>(i), t.price),
               {anchor::kCenter, {x, -75.0f}, {kTileStep - 30.0f, 50.0f}}, kit::type::kCaption, palette::kGold);
  }

  Button& play = kit::primaryButton(canvas, "Play", "PLAY", {anchor::kRight, {-70.0f, 60.0f}, {380.0f, 130.0f}});
  play.bind(selection, "Play");  // buys the shown vehicle when it is locked and the coins suffice
  PurchaseReport& purchases = root.addComponent<PurchaseReport>();
  for (const vehicle::VehicleTemplate& t : shown) purchases.ItemNames.push_back(t.name);
  purchases.ItemPrices = selection.vehiclesPrice;
  purchases.shownIndex = &selection.activeObjectIdx;
  play.bind(purchases, "CheckPurchase");
  play.object().addComponent<DefaultFocus>();

  kit::Dialog notice = kit::dialog(canvas, "InsufficientCash", "NOT ENOUGH COINS",
                                   "Finish levels or watch a video to earn the coins for this vehicle.", {1000.0f, 520.0f});
  selection.insuficientCash = &notice.panel.root;
  notice.panel.root.addComponent<BackCloses>();

  ExitDialog exit = addExitDialog(canvas);
  selection.exitDlg = &exit.root;
  exit.quit.bind(selection, "YesExit");
  exit.root.addComponent<BackCloses>().closeButton = &exit.stay;
}

}  // namespace scenes
