/*
 * Opens the full "Game Play" scene and checks how stored preferences shape it: which level and
 * parking point are active, where the vehicles stand, and how light and post-processing are set.
 * Most tests go through play(), which stores a level number before opening the scene, then read
 * the scene tree and the manager singletons. The order matters because the scene picks its level
 * from the store while it comes up. The vehicle lookup is tested apart from that path, on a bare
 * scene with two plain objects.
 */
#include "game/common/pref_keys.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/LevelManage.h"
#include "game/gameplay/UIManager.h"
#include "game/garage/VehicleShowroom.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/post_process.h"
#include "platform/vehicle/vehicle_controller.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

class GamePlaySceneTest : public GameTest {
 protected:
  // Stores the level first, then opens the scene, then runs two frames, so components that start
  // after creation have already acted when a test looks. The returned scene is replaced by the
  // next call, so take pointers from it anew after each play().
  Scene& play(int level) {
    engine().prefs().setInt(keys::Level, level);
    Scene& s = open("Game Play");
    frames(2);
    return s;
  }
  PrefStore& prefs() { return engine().prefs(); }
  // Collects children in sibling order by their own active flag, so an inactive parent would not
  // hide them from the result. The path must exist in the active scene, as the found parent is
  // used without a null check.
  std::vector<Object*> activeChildren(const char* path) {
    std::vector<Object*> out;
    Object* parent = engine().activeScene()->find(path);
    for (size_t i = 0; i < parent->childCount(); ++i)
      if (parent->child(i)->activeSelf()) out.push_back(parent->child(i));
    return out;
  }
};

TEST_F(GamePlaySceneTest, FifteenLevelsAndParkingPointsInOrderWithOnlyTheChosenOnesActive) {
  Scene& s = play(2);
  Object& levels = *s.find("World/Levels");
  Object& points = *s.find("World/Parking Points");
  ASSERT_EQ(levels.childCount(), 15u);
  ASSERT_EQ(points.childCount(), 15u);
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(levels.child(i)->name(), "Level " + std::to_string(i + 1));
    EXPECT_EQ(points.child(i)->name(), "Parking " + std::to_string(i + 1));
  }
  // Comparing the whole list proves two things at once: the chosen level is active and no other
  // one is. Children count from zero, so level 2 is child(1).
  EXPECT_EQ(activeChildren("World/Levels"), std::vector<Object*>{levels.child(1)});
  EXPECT_EQ(activeChildren("World/Parking Points"), std::vector<Object*>{points.child(1)});
  EXPECT_EQ(points.child(1)->find("Spot")->tag(), "Parking");
  EXPECT_NEAR(points.child(1)->transform().eulerAngles().y, 90.0f, 0.01f);  // level 2's bay faces east
  EXPECT_EQ(prefs().getInt(keys::Earning), 300);
}

TEST_F(GamePlaySceneTest, AStoredLevelOutsideOneToFifteenPlaysLevelOne) {
  // 0 and 16 sit directly beside the valid range 1..15, while -3 and 999 lie further out. All of
  // them must fall back to child(0), which is level 1.
  for (int bad : {0, -3, 16, 999}) {
    Log::clear();
    Scene& s = play(bad);
    EXPECT_EQ(activeChildren("World/Levels"), std::vector<Object*>{s.find("World/Levels")->child(0)}) << bad;
    EXPECT_EQ(activeChildren("World/Parking Points"), std::vector<Object*>{s.find("World/Parking Points")->child(0)});
    EXPECT_TRUE(Log::contains("LevelManage: Level " + std::to_string(bad) + " is outside 1..15; playing level 1"));
    EXPECT_EQ(prefs().getInt(keys::Level), bad);  // the store is left as it was
  }
}

TEST_F(GamePlaySceneTest, TheShowroomSpawnsEveryVehicleOnTheSpawnPointAndTheRunTakesTheShownOne) {
  Scene& s = play(1);
  VehicleShowroom& showroom = *VehicleShowroom::instance;
  // The sizes are asserted, not just expected, because later lines index the first entry of both
  // lists and would read out of bounds on an empty one.
  ASSERT_EQ(showroom._spawnedVehicles.size(), 15u);
  ASSERT_EQ(showroom.vehiclesPrice.size(), 15u);
  EXPECT_EQ(showroom.vehiclesPrice[0], 0);
  int shown = 0;
  for (auto* v : showroom._spawnedVehicles) {
    // The flag adds 0 or 1, so the sum counts the active vehicles. All fifteen are spawned, but
    // one alone may be visible.
    shown += v->object().activeSelf();
    EXPECT_EQ(v->object().tag(), "ParentPlayer");
    EXPECT_EQ(v->object().child(0)->name(), "Cinematic Cameras");
    EXPECT_EQ(v->object().child(0)->childCount(), 2u);
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(LevelManage::instance->player, &showroom._spawnedVehicles[0]->object());
  const Vec3 spawn = s.find("World/Spawn Point")->transform().position();
  EXPECT_NEAR(spawn.z, 0.0f, 1e-4f);
  // Distance is measured on the ground plane from x and z, leaving height out, so a vehicle
  // resting above or below the spawn point still passes.
  EXPECT_NEAR(glm::distance(Vec2(showroom._spawnedVehicles[0]->transform().position().x,
                                 showroom._spawnedVehicles[0]->transform().position().z),
                            Vec2(spawn.x, spawn.z)),
              0.0f, 0.05f);
  EXPECT_EQ(prefs().getInt("Vehicle1"), 1);
}

TEST_F(GamePlaySceneTest, VehicleNumberOutsideTheListPlacesNothing) {
  std::vector<Transform*> list;
  Scene& s = scene([](Scene&) {});
  Object& a = s.createObject("A");
  Object& b = s.createObject("B");
  list = {&a.transform(), &b.transform()};
  EXPECT_EQ(GamePlayManager::chooseVehicle(list, 0), nullptr);  // "Vehicle" never written
  EXPECT_EQ(GamePlayManager::chooseVehicle(list, -1), nullptr);
  EXPECT_EQ(GamePlayManager::chooseVehicle(list, 3), nullptr);
  // Vehicle numbers start at one: 1 gives list[0] and 2 gives list[1]. With two entries, 0 and 3
  // are therefore the nearest numbers outside the list, and both give null, as does an empty list.
  EXPECT_EQ(GamePlayManager::chooseVehicle(list, 1), &a.transform());
  EXPECT_EQ(GamePlayManager::chooseVehicle(list, 2), &b.transform());
  EXPECT_EQ(GamePlayManager::chooseVehicle({}, 0), nullptr);
}

TEST_F(GamePlaySceneTest, GraphicsAndQualityShapeShadowsAndPostProcessing) {
  // Graphics decides the shadows (1 turns them off, 0 and 2 give soft ones) and quality decides
  // post-processing (0 is off, 1 and 2 are on). The last case pairs graphics 2 with quality 0 to
  // show that the two settings act independently.
  struct Case {
    int graphics, quality;
    ShadowMode shadows;
    bool post;
  };
  // The level controller sets the light while it is created; the settings check, which starts
  // after every creation, has the last word.
  for (const Case& c : {Case{0, 0, ShadowMode::Soft, false}, Case{1, 1, ShadowMode::None, true},
                        Case{2, 2, ShadowMode::Soft, true}, Case{2, 0, ShadowMode::Soft, false}}) {
    prefs().setInt(keys::Graphics, c.graphics);
    prefs().setInt(keys::Quality, c.quality);
    // The scene is reopened for each case after both settings are written, because they are
    // applied while the scene starts up.
    play(1);
    EXPECT_EQ(GamePlayManager::instance->directionalLight->shadows, c.shadows) << c.graphics;
    EXPECT_EQ(Camera::main()->getComponent<PostProcess>()->enabled(), c.post) << c.quality;
  }
}

}  // namespace
}  // namespace sp::test
