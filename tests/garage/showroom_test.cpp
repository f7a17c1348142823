/*
 * Exercises the vehicle showroom from spawning through browsing and buying to handing a car over
 * to the player. The fixture wires the showroom's public fields to plain objects and lets two
 * frames run, after which tests call its button methods directly. Coins and ownership live in the
 * preference store, and the buttons catch up with it on a later frame, so tests step a frame
 * before checking them. Ownership keys count from 1 while vehicle indices count from 0.
 */
#include "flow/pref_keys.h"
#include "gameplay/LevelManage.h"
#include "garage/VehicleShowroom.h"
#include "platform/physics/collider.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

// Three vehicles priced 0, 500 and 1200 on a floor, with their buttons and an orbit camera.
class ShowroomTest : public GameTest {
 protected:
  void SetUp() override {
    scene([this](Scene& s) {
      Object& floor = s.createObject("Floor");
      floor.transform().setPosition({0.0f, -0.5f, 0.0f});
      floor.transform().setLocalScale({40.0f, 1.0f, 40.0f});
      floor.addComponent<BoxCollider>();
      Object& spot = s.createObject("Spot");
      Object& rig = s.createObject("Rig");
      camera = &rig.addComponent<vehicle::VehicleCamera>();
      orbit = &rig.addComponent<vehicle::ShowroomOrbit>();
      // Switched off here so that finding it enabled later shows that the showroom turned it on.
      orbit->setEnabled(false);
      level = &s.createObject("Levels").addComponent<LevelManage>();
      Object& ui = s.createObject("UI");
      showroom = &s.createObject("Showroom").addComponent<VehicleShowroom>();
      auto all = vehicle::loadVehicleTemplates(vehicle::defaultVehiclesFile());
      // Prices are matched to vehicles by index, so both lists need three entries, and the
      // template file must hold at least three vehicles.
      showroom->spawnableVehicles.assign(all.begin(), all.begin() + 3);
      showroom->vehiclesPrice = {0, 500, 1200};
      showroom->spawnPosition = &spot.transform();
      showroom->vehicleCamera = camera;
      showroom->playButton = &ui.createChild("Play");
      showroom->buyButton = &ui.createChild("Buy");
      showroom->lockButton = &ui.createChild("Lock");
      showroom->priceText = &ui.createChild("Price").addComponent<Text>();
      showroom->PriceTextPanel = &ui.createChild("PricePanel").addComponent<Text>();
      showroom->totalEarning = &ui.createChild("Coins").addComponent<Text>();
      // A marker text that shows whether the showroom has written to the label.
      showroom->priceText->text = "authored";
    });
    frames(2);
  }
  bool shown(int i) { return showroom->_spawnedVehicles[static_cast<size_t>(i)]->object().activeSelf(); }
  // Play excludes Buy and Lock: an owned vehicle shows only the first, an unowned one the other
  // two, and isLocked has to agree.
  void expectButtons(bool owned) {
    EXPECT_EQ(showroom->playButton->activeSelf(), owned);
    EXPECT_EQ(showroom->buyButton->activeSelf(), !owned);
    EXPECT_EQ(showroom->lockButton->activeSelf(), !owned);
    EXPECT_EQ(showroom->isLocked, !owned);
  }
  PrefStore& prefs() { return engine().prefs(); }

  VehicleShowroom* showroom = nullptr;
  vehicle::VehicleCamera* camera = nullptr;
  vehicle::ShowroomOrbit* orbit = nullptr;
  LevelManage* level = nullptr;
};

TEST_F(ShowroomTest, SpawnsAllShowsOneAndOrbitsIt) {
  ASSERT_EQ(showroom->_spawnedVehicles.size(), 3u);
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_FALSE(shown(2));
  // spawnedVehicle is the last one created, index 2, and not the one on show, index 0.
  EXPECT_EQ(showroom->spawnedVehicle, showroom->_spawnedVehicles[2]);
  EXPECT_TRUE(orbit->enabled());
  // Spawning for display must not register a player or grant control; that waits for
  // SelectVehicle.
  EXPECT_EQ(vehicle::Vehicles::playerVehicle(), nullptr);
  EXPECT_FALSE(showroom->_spawnedVehicles[0]->canControl());
  EXPECT_EQ(prefs().getInt("Vehicle1"), 1);
  expectButtons(true);
  EXPECT_EQ(showroom->priceText->text, "authored");  // labels change only when stepping
}

TEST_F(ShowroomTest, SteppingWrapsAroundBothWays) {
  showroom->PreviousVehicle();
  EXPECT_EQ(showroom->selectedIndex, 2);
  EXPECT_TRUE(shown(2));
  EXPECT_FALSE(shown(0));
  EXPECT_EQ(showroom->priceText->text, "XP 1200");
  EXPECT_EQ(showroom->PriceTextPanel->text, "XP 1200");
  // The log holds the index before it wraps: stepping back from 0 gives -1 and then 2, stepping on
  // from 2 gives 3 and then 0.
  EXPECT_TRUE(Log::contains("Decals :-1"));
  showroom->NextVehicle();
  EXPECT_EQ(showroom->selectedIndex, 0);
  EXPECT_TRUE(Log::contains("Decals :3"));
  EXPECT_TRUE(shown(0));
  EXPECT_EQ(showroom->priceText->text, "XP 0");
}

TEST_F(ShowroomTest, BuyingWithExactlyThePriceOwnsTheVehicleFromTheNextFrame) {
  prefs().setInt(keys::TotalEarning, 500);
  showroom->NextVehicle();
  // Stepping changes the index at once, but the buttons are checked only after a frame has
  // refreshed them.
  frames(1);
  expectButtons(false);
  showroom->BuyVehicle();
  // The price is met exactly, 500 - 500 = 0, so the comparison must accept equality.
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 0);
  EXPECT_EQ(prefs().getInt("Vehicle2"), 1);
  frames(1);
  expectButtons(true);
  EXPECT_EQ(showroom->totalEarning->text, "0");
  showroom->BuyVehicle();  // owned already: nothing more is taken
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 0);
}

TEST_F(ShowroomTest, NoPurchaseOfTheFreeVehicleOrWithTooFewCoins) {
  // One coin short of the 1200 asked for index 2, yet more than enough for index 0, whose purchase
  // must still leave the balance alone.
  prefs().setInt(keys::TotalEarning, 1199);
  showroom->BuyVehicle();  // index 0
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 1199);
  showroom->PreviousVehicle();
  showroom->BuyVehicle();
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 1199);
  EXPECT_EQ(prefs().getInt("Vehicle3"), 0);
  frames(1);
  expectButtons(false);
}

TEST_F(ShowroomTest, SelectingHandsTheShownVehicleOverWithItsEngineStarting) {
  prefs().setInt("Vehicle3", 1);
  showroom->PreviousVehicle();
  showroom->SelectVehicle();
  vehicle::VehicleController& car = *showroom->_spawnedVehicles[2];
  EXPECT_EQ(vehicle::Vehicles::playerVehicle(), &car);
  EXPECT_TRUE(car.canControl());
  EXPECT_FALSE(orbit->enabled());
  EXPECT_EQ(level->player, &car.object());  // the stunt cameras follow the driven vehicle
  // Handing over only begins the start-up: the engine still stands here and runs once
  // kEngineStartDelay has passed, with 0.1 s allowed on top.
  EXPECT_FALSE(car.engineRunning());
  seconds(vehicle::VehicleController::kEngineStartDelay + 0.1);
  EXPECT_TRUE(car.engineRunning());
}

}  // namespace
}  // namespace sp::test
