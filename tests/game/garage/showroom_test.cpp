/*
 * Drives the vehicle showroom through its public methods on a small scene with three vehicles,
 * then checks the information card and the ratings behind it. Stepping, buying and selecting
 * change the index and the prefs at once, while buttons and the coin display follow in the next
 * frame; that is why many checks come after frames(1). Ownership is kept in prefs named
 * "Vehicle1", "Vehicle2" and so on, one higher than the index. The chosen vehicle comes under the
 * player's control only on SelectVehicle.
 */
#include "game/common/pref_keys.h"
#include "game/gameplay/LevelManage.h"
#include "game/garage/ShowroomCard.h"
#include "game/garage/VehicleShowroom.h"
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
  // The showroom's fields are filled in while the scene is being built, before the first frame
  // lets it spawn its vehicles. Assigned later, they would come too late for the spawn.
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
      // Starts off so that a test can see the showroom switch it on.
      orbit->setEnabled(false);
      level = &s.createObject("Levels").addComponent<LevelManage>();
      Object& ui = s.createObject("UI");
      showroom = &s.createObject("Showroom").addComponent<VehicleShowroom>();
      auto all = vehicle::loadVehicleTemplates(vehicle::defaultVehiclesFile());
      // Templates and prices are matched by index, so both lists need the same length. These
      // prices take the place of the templates' own, which keeps the sums in the tests independent
      // of the vehicle file.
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
      // A marker text: it survives until something rewrites the label, which shows when that
      // happens.
      showroom->priceText->text = "authored";
      showroom->insuficientCash = &ui.createChild("Notice");
      showroom->insuficientCash->createChild("Body");
      showroom->insuficientCash->setActive(false);
    });
    frames(2);
  }
  bool shown(int i) { return showroom->_spawnedVehicles[static_cast<size_t>(i)]->object().activeSelf(); }
  // Play is the opposite of Buy and Lock, and isLocked has to agree with the buttons. Call it
  // after a frame, since the buttons are not updated by the purchase itself.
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

// The three vehicles exist from the start and are switched visible or hidden. spawnedVehicle names
// the last one spawned, index 2, and not the one on show. Until a selection there is no player
// vehicle, and the first vehicle is marked as owned without a purchase.
TEST_F(ShowroomTest, SpawnsAllShowsOneAndOrbitsIt) {
  ASSERT_EQ(showroom->_spawnedVehicles.size(), 3u);
  EXPECT_TRUE(shown(0));
  EXPECT_FALSE(shown(1));
  EXPECT_FALSE(shown(2));
  EXPECT_EQ(showroom->spawnedVehicle, showroom->_spawnedVehicles[2]);
  EXPECT_TRUE(orbit->enabled());
  EXPECT_EQ(vehicle::Vehicles::playerVehicle(), nullptr);
  EXPECT_FALSE(showroom->_spawnedVehicles[0]->canControl());
  EXPECT_EQ(prefs().getInt("Vehicle1"), 1);
  expectButtons(true);
  EXPECT_EQ(showroom->priceText->text, "authored");  // labels change only when stepping
}

// The log holds the index before it wraps: stepping back from 0 logs -1 and lands on 2, stepping
// on from 2 logs 3 and lands on 0.
TEST_F(ShowroomTest, SteppingWrapsAroundBothWays) {
  showroom->PreviousVehicle();
  EXPECT_EQ(showroom->selectedIndex, 2);
  EXPECT_TRUE(shown(2));
  EXPECT_FALSE(shown(0));
  EXPECT_EQ(showroom->priceText->text, "XP 1200");
  EXPECT_EQ(showroom->PriceTextPanel->text, "XP 1200");
  EXPECT_TRUE(Log::contains("Decals :-1"));
  showroom->NextVehicle();
  EXPECT_EQ(showroom->selectedIndex, 0);
  EXPECT_TRUE(Log::contains("Decals :3"));
  EXPECT_TRUE(shown(0));
  EXPECT_EQ(showroom->priceText->text, "XP 0");
}

// A balance equal to the price is enough: 500 - 500 leaves 0. Prefs change within the call, the
// buttons and the coin text one frame later.
TEST_F(ShowroomTest, BuyingWithExactlyThePriceOwnsTheVehicleFromTheNextFrame) {
  prefs().setInt(keys::TotalEarning, 500);
  showroom->NextVehicle();
  frames(1);
  expectButtons(false);
  showroom->BuyVehicle();
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 0);
  EXPECT_EQ(prefs().getInt("Vehicle2"), 1);
  frames(1);
  expectButtons(true);
  EXPECT_EQ(showroom->totalEarning->text, "0");
  showroom->BuyVehicle();  // owned already: nothing more is taken
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 0);
}

TEST_F(ShowroomTest, NoPurchaseOfTheFreeVehicleOrWithTooFewCoinsWhichTheNoticeSays) {
  // One coin short of the third vehicle's 1200, the closest case that must still be refused.
  prefs().setInt(keys::TotalEarning, 1199);
  showroom->BuyVehicle();  // index 0
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 1199);
  EXPECT_FALSE(showroom->insuficientCash->activeSelf());
  // Steps back from index 0 to index 2, whose ownership pref is "Vehicle3".
  showroom->PreviousVehicle();
  showroom->BuyVehicle();
  EXPECT_EQ(prefs().getInt(keys::TotalEarning), 1199);
  EXPECT_EQ(prefs().getInt("Vehicle3"), 0);
  EXPECT_TRUE(showroom->insuficientCash->activeSelf());
  frames(1);
  expectButtons(false);
  seconds(5);  // it waits for the player
  EXPECT_TRUE(showroom->insuficientCash->activeSelf());
  // Closes the notice; the five seconds before show that no timer does it.
  showroom->Wait();
  EXPECT_FALSE(showroom->insuficientCash->activeSelf());
}

// Selection passes on several things together: control, the player registration, the level's
// player and the stored vehicle number, while the orbit is switched off so that it no longer moves
// the camera. Index 2 is stored as 3. The engine starts after its delay, so it is checked both
// right after the call and 0.1 s past the delay.
TEST_F(ShowroomTest, SelectingHandsTheShownVehicleOverWithItsEngineStarting) {
  prefs().setInt("Vehicle3", 1);
  showroom->PreviousVehicle();
  showroom->SelectVehicle();
  vehicle::VehicleController& car = *showroom->_spawnedVehicles[2];
  EXPECT_EQ(vehicle::Vehicles::playerVehicle(), &car);
  EXPECT_TRUE(car.canControl());
  EXPECT_FALSE(orbit->enabled());
  EXPECT_EQ(level->player, &car.object());  // the stunt cameras follow the driven vehicle
  EXPECT_EQ(prefs().getInt(keys::Vehicle), 3);  // and the next level starts on it
  EXPECT_FALSE(car.engineRunning());
  seconds(vehicle::VehicleController::kEngineStartDelay + 0.1);
  EXPECT_TRUE(car.engineRunning());
}

// The card is added to the running scene and gets its references before the next frame, in which
// it first fills them. With 300 coins and a price of 500 it reports 200 short; for the owned
// vehicle it shows the balance alone.
TEST_F(ShowroomTest, CardShowsTheShownVehiclesNameRatingsOwnershipAndCoins) {
  Object& ui = *engine().findObject("UI");
  auto& card = ui.addComponent<ShowroomCard>();
  card.showroom = showroom;
  card.vehicleName = &ui.createChild("Name").addComponent<Text>();
  card.ownedMark = &ui.createChild("Owned");
  card.topSpeed = &ui.createChild("Speed").addComponent<Slider>();
  card.coins = &ui.createChild("CoinsLine").addComponent<Text>();
  card.shortfall = &ui.createChild("Message").addComponent<Text>();
  prefs().setInt(keys::TotalEarning, 300);
  frames(1);
  const std::string first = showroom->spawnableVehicles[0].name;
  EXPECT_EQ(card.vehicleName->text, first);
  EXPECT_TRUE(card.ownedMark->activeSelf());
  EXPECT_EQ(card.coins->text, "Your coins: 300");
  EXPECT_FLOAT_EQ(card.topSpeed->value, static_cast<float>(ShowroomCard::rate(showroom->spawnableVehicles[0]).speed));
  showroom->NextVehicle();
  frames(1);
  EXPECT_EQ(card.vehicleName->text, showroom->spawnableVehicles[1].name);
  EXPECT_FALSE(card.ownedMark->activeSelf());
  EXPECT_EQ(card.coins->text, "Your coins: 300  (200 short)");  // priced 500 here
  EXPECT_NE(card.shortfall->text.find("costs 500 coins; you have 300, 200 short"), std::string::npos) << card.shortfall->text;
}

// Ratings from the templates: faster, quicker and nimbler vehicles rate higher, and every bar
// shows something.
TEST(ShowroomRatings, FollowTheTemplates) {
  // The second template is better in each figure that is set, so each rating must come out higher
  // whatever the exact formula.
  vehicle::VehicleTemplate slow, quick;
  slow.topSpeed = 60.0f, slow.engineForce = 6000.0f, slow.mass = 3000.0f, slow.steeringSpeed = 100.0f;
  quick.topSpeed = 120.0f, quick.engineForce = 8000.0f, quick.mass = 1300.0f, quick.steeringSpeed = 190.0f;
  quick.wheel.frictionSlip = 2.1f;
  const VehicleInfo a = ShowroomCard::rate(slow), b = ShowroomCard::rate(quick);
  EXPECT_LT(a.speed, b.speed);
  EXPECT_LT(a.acceleration, b.acceleration);
  EXPECT_LT(a.handling, b.handling);
  vehicle::VehicleTemplate extreme;
  // A mass of 0 is the awkward input for a force-to-mass ratio. The rating must still be a whole
  // number from 5 to 100, so that no bar looks empty or overflows.
  extreme.topSpeed = 10.0f, extreme.engineForce = 1.0f, extreme.mass = 0.0f, extreme.steeringSpeed = 0.0f;
  for (const VehicleInfo& r : {a, b, ShowroomCard::rate(extreme)})
    for (int v : {r.speed, r.acceleration, r.handling}) {
      EXPECT_GE(v, 5);
      EXPECT_LE(v, 100);
    }
  // Name and price must come through from the template unchanged for each vehicle in the default
  // file.
  for (const vehicle::VehicleTemplate& t : vehicle::loadVehicleTemplates(vehicle::defaultVehiclesFile())) {
    const VehicleInfo r = ShowroomCard::rate(t);
    EXPECT_EQ(r.name, t.name);
    EXPECT_EQ(r.price, t.price);
  }
}

}  // namespace
}  // namespace sp::test
