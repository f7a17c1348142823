// "Game Play": one run of the level stored in "Level". The 15 levels sit under one parent and
// their parking points under one holder, in level order; the showroom spawns every vehicle on
// the chosen level's spawn point, where the run starts once the player drives off.
#include <string>

#include "autopilot/autopilot_setup.h"
#include "game/common/pref_keys.h"
#include "game/gameplay/Detach.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/HandleTyreGrip.h"
#include "game/gameplay/LevelManage.h"
#include "game/gameplay/RayCastControllerScript.h"
#include "game/gameplay/Sideviewcamera.h"
#include "game/gameplay/UIManager.h"
#include "game/gameplay/VehicleEffects.h"
#include "game/garage/VehicleShowroom.h"
#include "game/settings/CheckQualitySettingsOnGamePlay.h"
#include "levels/level_builder.h"
#include "levels/world_mood.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/fx/camera_shaker.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/post_process.h"
#include "platform/render/sky.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_camera.h"
#include "scenes/drive_hud.h"
#include "scenes/effects.h"
#include "scenes/game_play_hud.h"
#include "scenes/scenes.h"

using namespace sp;

namespace scenes {
namespace {

// Far enough to see the city below to where the fog has swallowed it.
constexpr float kViewDistance = 1600.0f;

// A camera that shows nothing until its object is switched on, and then wins over the main one.
Camera& cutCamera(Object& parent, const std::string& name, Vec3 at, Vec3 euler, Color sky) {
  Object& o = parent.createChild(name);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles(euler);
  Camera& cam = o.addComponent<Camera>();
  cam.depth = 10.0f;
  cam.backgroundColor = sky;
  cam.farClipPlane = kViewDistance;
  o.setActive(false);
  return cam;
}

// What every showroom vehicle carries besides the package's parts: the cinematic cameras as its
// first child, and on its root (the middle of the body box, so the parking ray starts inside the
// vehicle and never meets it) the tyre grip and the parking ray.
std::function<void(Object&)> gameplayParts(Color sky) {
  return [sky](Object& root) {
    Object& cams = root.createChild("Cinematic Cameras");
    cutCamera(cams, "Chase Low", {-1.6f, 0.8f, -7.0f}, {5.0f, 13.0f, 0.0f}, sky);
    cutCamera(cams, "Side Wide", {-9.0f, 2.0f, 1.0f}, {10.0f, 95.0f, 0.0f}, sky);
    root.addComponent<HandleTyreGrip>();
    root.addComponent<RayCastControllerScript>();
    root.addComponent<VehicleEffects>();
  };
}

std::vector<vehicle::VehicleTemplate> showroomVehicles() {
  try {
    return vehicle::loadVehicleTemplates(vehicle::defaultVehiclesFile());
  } catch (const std::exception& e) {
    Log::error(std::string("Game Play: no vehicles for the showroom: ") + e.what());
    return {};
  }
}

}  // namespace

void buildGamePlay(Scene& scene) {
  const std::vector<std::optional<levels::Level>> all = levels::loadLevels();
  const int chosen = LevelManage::levelIndex(engine().prefs().getInt(keys::Level), levels::kLevelCount);
  const levels::Level fallback;
  const levels::Level& level = all[static_cast<size_t>(chosen)] ? *all[static_cast<size_t>(chosen)] : fallback;

  // ---- the world ----
  Object& world = scene.createObject("World");
  const levels::MoodLook mood = levels::moodLook(levels::moodForLevel(chosen + 1));
  Object& sun = world.createChild("Directional Light");
  sun.transform().setLocalEulerAngles(mood.sunEuler);
  Light& light = sun.addComponent<Light>();
  light.color = mood.sunColor;
  light.intensity = mood.sunIntensity;
  light.ambient = mood.ambient;
  world.addComponent<Sky>().look = mood.sky;

  Object& levelParent = world.createChild("Levels");
  Object& parkingHolder = world.createChild("Parking Points");
  for (int n = 1; n <= levels::kLevelCount; ++n) {
    levels::buildLevel(levelParent, all[static_cast<size_t>(n - 1)], n, crashBurst());
    levels::buildParkingPoint(parkingHolder, all[static_cast<size_t>(n - 1)], n).setActive(false);
  }

  Object& spawn = world.createChild("Spawn Point");
  spawn.transform().setLocalPosition(level.spawn.position + Vec3{0.0f, 0.1f, 0.0f});
  spawn.transform().setLocalEulerAngles({0.0f, level.spawn.yaw, 0.0f});

  Object& rig = world.createChild("Vehicle Camera");
  auto& vehicleCamera = rig.addComponent<vehicle::VehicleCamera>();
  rig.addComponent<vehicle::ShowroomOrbit>();
  Object& mainCam = rig.createChild("Main Camera");
  mainCam.setTag("MainCamera");
  Camera& eye = mainCam.addComponent<Camera>();
  eye.backgroundColor = level.sky;
  eye.farClipPlane = kViewDistance;
  mainCam.addComponent<PostProcess>();
  mainCam.addComponent<CameraShaker>();

  Object& side = world.createChild("Side Camera");
  side.addComponent<Sideviewcamera>();
  cutCamera(side, "Camera", {-10.0f, 3.0f, 0.0f}, {12.0f, 90.0f, 0.0f}, level.sky).object().setActive(true);
  side.setActive(false);
  for (Detach* release : levelParent.getComponentsInChildren<Detach>(true)) {
    release->SIDECAMERA = &side;
    release->VehicleCamera = &rig;
  }

  // ---- the controllers ----
  Object& manager = scene.createObject("Game Manager");
  auto& gameplay = manager.addComponent<GamePlayManager>();
  gameplay.directionalLight = &light;
  gameplay.spawn_Points_Holder = &spawn;
  gameplay.parking_Points_Holder = &parkingHolder;
  const Vec3 sparksAt = spawn.transform().position();
  Prefab sparks = startSparks();
  gameplay.startSparks = Prefab{sparks.name, [sparks, sparksAt](Object& root) {
                                  root.transform().setPosition(sparksAt);
                                  sparks.build(root);
                                }};
  manager.addComponent<LevelManage>().levelParent = &levelParent;
  auto& quality = manager.addComponent<CheckQualitySettingsOnGamePlay>();
  quality.directionalLight = &light;
  addEffectPool(manager);

  Object& showroomObj = scene.createObject("Showroom");
  auto& showroom = showroomObj.addComponent<VehicleShowroom>();
  showroom.spawnableVehicles = showroomVehicles();
  for (const vehicle::VehicleTemplate& t : showroom.spawnableVehicles) showroom.vehiclesPrice.push_back(t.price);
  showroom.vehicleParts = gameplayParts(level.sky);
  showroom.headlights = levels::moodForLevel(chosen + 1) == levels::Mood::Dusk;
  showroom.spawnPosition = &spawn.transform();
  showroom.vehicleCamera = &vehicleCamera;
  // The vehicle chosen last (in the vehicle selection or driven in a level) is shown first.
  const int chosenVehicle = engine().prefs().getInt(keys::Vehicle);
  if (chosenVehicle >= 1 && chosenVehicle <= static_cast<int>(showroom.spawnableVehicles.size()))
    showroom.selectedIndex = chosenVehicle - 1;

  addAutopilot(scene, level);

  // ---- the HUD ----
  DriveSetup drive{{level.spawn.position}, level.intro, &parkingHolder, &vehicleCamera};
  for (const levels::Waypoint& w : level.waypoints) drive.route.push_back(w.position);
  drive.route.push_back(level.parking.position);
  UIManager& hud = addGamePlayHud(scene, showroom, {chosen + 1, level.name, level.intro}, drive);
  quality.soundSource = hud.soundSource ? &hud.soundSource->object() : nullptr;
  quality.musicSource = hud.musicSource ? &hud.musicSource->object() : nullptr;
  showroom.buttonSound = hud.musicSource;
  // The pause menu's settings apply to this run as the panel closes (Cancel has written the
  // old values back by then), so switching sound or music off is heard at once.
  if (Object* panel = hud.object().find("Settings"))
    for (const char* close : {"Body/Ok", "Body/Cancel"})
      if (Object* b = panel->find(close))
        if (auto* button = b->getComponent<Button>()) button->bind(quality, "CheckSettings");
}

}  // namespace scenes
