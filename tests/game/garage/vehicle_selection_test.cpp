/*
 * Checks how the vehicle showroom locks, sells and starts vehicles. The fixture builds a scene
 * with twelve priced displays and a hidden notice; tests drive the component through
 * SelectVehicle, press() or both, then read the outcome from the preferences, the active scene and
 * the notice. Money and ownership live in the preferences, so a test that needs them sets them
 * before it selects.
 */
#include "game/common/pref_keys.h"
#include "game/garage/VehicleSelection.h"
#include "platform/tween/tween_system.h"
#include "support/engine_fixture.h"

namespace sp::test {
namespace {

class VehicleSelectionTest : public EngineTest {
 protected:
  VehicleSelectionTest() {
    engine().addSystem(std::make_unique<TweenSystem>());
    engine().registerScene("Level Selection", [](Scene&) {});
    scene([this](Scene& s) {
      Object& root = s.createObject("Selection");
      sel = &root.addComponent<VehicleSelection>();
      // Prices follow the index, so index 2 costs 2000 and index 9 costs 9000. Twelve entries
      // leave room beyond index 9, the last one that can be bought.
      for (int i = 0; i < 12; ++i) {
        Object& v = s.createObject("Display " + std::to_string(i));
        v.setActive(i == 0);
        sel->vehicleList.push_back(&v.transform());
        sel->vehiclesPrice.push_back(i * 1000);
      }
      notice = &s.createObject("Insufficient");
      notice->createChild("Body");
      notice->setActive(false);
      sel->insuficientCash = notice;
    });
    frames(1);
  }
  PrefStore& prefs() { return engine().prefs(); }
  std::string sceneName() { return engine().activeScene()->name(); }
  // The frame after Play() lets a scene change it asked for happen before sceneName() is read.
  void press() {
    sel->Play();
    frames(1);
  }

  VehicleSelection* sel = nullptr;
  Object* notice = nullptr;
};

TEST_F(VehicleSelectionTest, FirstVehicleIsOwnedAndPlayLoadsLevelSelection) {
  // The keys count from one and the list from zero: index 0 is Vehicle1.
  EXPECT_EQ(prefs().getInt("Vehicle1"), 1);
  EXPECT_FALSE(sel->isLocked);
  press();
  EXPECT_EQ(sceneName(), "Level Selection");
}

TEST_F(VehicleSelectionTest, LockedAffordableVehicleIsBoughtWithExactlyItsPriceThenPlays) {
  prefs().setInt(keys::TotalEarning, 2000);
  sel->SelectVehicle(2);
  frames(1);
  EXPECT_TRUE(sel->vehicleList[2]->object().activeSelf());
  EXPECT_FALSE(sel->vehicleList[0]->object().activeSelf());
  EXPECT_TRUE(sel->isLocked);
  press();
  EXPECT_EQ(sceneName(), "Test");
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 0);
  EXPECT_EQ(prefs().getInt("Vehicle3"), 1);
  EXPECT_FALSE(sel->isLocked);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_EQ(prefs().getInt(keys::Vehicle), 0);  // nothing chosen until it plays
  press();
  EXPECT_EQ(sceneName(), "Level Selection");
  EXPECT_EQ(prefs().getInt(keys::Vehicle), 3);  // the level's showroom starts on it
}

TEST_F(VehicleSelectionTest, OnlyTheFirstFiveCanEverBeUnlocked) {
  struct Case {
    int index;
    int key;
    bool locked;
  };
  // Index 4 opens with a stored 1 but not with 2, and indices 5 and 9 stay locked even with 1, so
  // both the index and the exact value matter.
  for (const Case& c : {Case{4, 1, false}, Case{4, 2, true}, Case{5, 1, true}, Case{9, 1, true}, Case{3, 0, true}}) {
    prefs().setInt(keys::vehicleOwned(c.index), c.key);
    sel->SelectVehicle(c.index);
    frames(1);
    EXPECT_EQ(sel->isLocked, c.locked) << c.index << " key " << c.key;
  }
}

TEST_F(VehicleSelectionTest, PurchasesCoverIndicesOneToNineOnly) {
  prefs().setInt(keys::TotalEarning, 50000);
  sel->SelectVehicle(9);
  frames(1);
  press();
  EXPECT_EQ(prefs().getInt("Vehicle10"), 1);
  // 50000 less the 9000 that index 9 costs.
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 41000);
  sel->SelectVehicle(10);
  frames(1);
  press();
  EXPECT_EQ(prefs().getInt("Vehicle11"), 0);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 41000);
}

TEST_F(VehicleSelectionTest, NoticeHides2Point5SecondsAfterTheFirstOfQuickPresses) {
  prefs().setInt(keys::TotalEarning, 10);
  sel->SelectVehicle(1);
  frames(1);
  press();
  EXPECT_TRUE(notice->activeSelf());
  // The second press comes about 1 s after the first and the next check at about 2.45 s, just
  // short of 2.5. A timer restarted by the second press would keep the notice up until about 3.5
  // s.
  seconds(1.0);
  press();
  seconds(1.45);
  EXPECT_TRUE(notice->activeSelf());
  seconds(0.1);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_EQ(prefs().getInt("Vehicle2"), 0);
}

TEST_F(VehicleSelectionTest, AnIndexOutsideTheListChangesNothing) {
  sel->SelectVehicle(2);
  sel->SelectVehicle(40);
  sel->SelectVehicle(-1);
  EXPECT_EQ(sel->activeObjectIdx, 2);
  EXPECT_TRUE(sel->vehicleList[2]->object().activeSelf());
}

}  // namespace
}  // namespace sp::test
