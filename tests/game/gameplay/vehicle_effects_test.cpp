// The player's vehicle plays the effect pool at its moments: smoke under sliding tyres, debris
// in its own paint on a crash, confetti on a park; other vehicles play nothing.
#include "game/gameplay/EffectsManager.h"
#include "game/gameplay/VehicleEffects.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_events.h"
#include "platform/vehicle/vehicles.h"
#include "scenes/effects.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

using namespace sp::vehicle;

class VehicleEffectsTest : public GameTest {
 protected:
  // The one flag decides registration, control and a running engine together. The other vehicle
  // stands 20 m to the side but carries the same VehicleEffects component, so a difference in
  // effects comes from not being the player's. The template is read from file once and shared by
  // later calls.
  VehicleController& car(bool player) {
    static const VehicleTemplate sedan = loadVehicleTemplates(defaultVehiclesFile()).front();
    SpawnOptions opt;
    opt.registerAsPlayer = opt.canControl = opt.engineRunning = player;
    opt.firstChildren = [](Object& root) { root.addComponent<VehicleEffects>(); };
    return Vehicles::spawn(sedan, {player ? 0.0f : 20.0f, 0, 0}, Quat{1, 0, 0, 0}, opt);
  }
  void world() {
    scene([](Scene& s) {
      scenes::addEffectPool(s.createObject("Manager"));
      Object& g = s.createObject("Ground");
      // The box is 1 m thick and centred half a metre down, which puts its top at y = 0, where the
      // vehicles spawn.
      g.transform().setPosition({0, -0.5f, 0});
      g.addComponent<BoxCollider>().size = {400, 1, 400};
    });
    frames(1);
  }
  static size_t alive(int kind) { return EffectsManager::Instance()->effects[size_t(kind)]->emitter().aliveCount(); }
};

// Order matters, because live particles are counted over the shared pool. Smoke must be absent
// after 4 s of throttle before braking can be shown to cause it, and the other vehicle's park is
// reported while the confetti count is still 0.
TEST_F(VehicleEffectsTest, HardBrakingSmokesAndTheRunsMomentsBurst) {
  world();
  VehicleController& player = car(true);
  VehicleController& other = car(false);
  seconds(0.5);
  PlayerControls::setAutopilot({.throttle = 1.0f});
  seconds(1.0);
  EXPECT_GT(alive(kEffectExhaust), 0u);
  seconds(3.0);
  EXPECT_EQ(alive(kEffectTyreSmoke), 0u);
  PlayerControls::setAutopilot({.brake = 1.0f});
  seconds(0.3);
  EXPECT_GT(alive(kEffectTyreSmoke), 0u);

  other.getComponent<VehicleEvents>()->reportPark({20, 0, 0});
  frames(1);
  EXPECT_EQ(alive(kEffectConfetti), 0u) << "only the player's vehicle plays";
  player.getComponent<VehicleEvents>()->reportPark(player.transform().position());
  player.getComponent<VehicleEvents>()->reportCrash(player.transform().position());
  frames(1);
  EXPECT_GT(alive(kEffectConfetti), 100u);
  EXPECT_GT(alive(kEffectDebris), 10u);
  const auto& tints = EffectsManager::Instance()->effects[kEffectDebris]->settings.tints;
  // The debris tints must include the body colour of the vehicle that crashed.
  EXPECT_NE(std::find(tints.begin(), tints.end(), player.tmpl().look.body.color), tints.end());
}

}  // namespace
}  // namespace sp::test
