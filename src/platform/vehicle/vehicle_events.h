#pragma once
// The moments of a drive that sound, effects and the HUD react to, found in one place: on the
// vehicle root next to its VehicleController (Vehicles::spawn adds it), once per physics step.
// The car's own moments are found here: hard braking or skidding, scraping along something
// solid, landing after a jump, the gas pedal held down. The run's moments (a crash into a
// hurdle, a fall into a death zone, a completed park) are reported by the game's components.
//
// Poll state() for what is going on now (loops, trails); subscribe() to hear each moment as it
// begins (and, for the ongoing ones, as it ends). The one-off moments are also logged, as
// "Land :<vehicle>", "Crash :<vehicle>", "Fall :<vehicle>" and "Park :<vehicle>".
#include <array>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp::vehicle {

class VehicleController;

enum class Moment { Skid, Scrape, FullThrottle, Land, Crash, Fall, Park };

struct VehicleEvent {
  Moment moment = Moment::Land;
  bool began = true;        // false: an ongoing moment (skid, scrape, full throttle) ended
  Vec3 point{0.0f};         // world: where it happens
  float strength = 1.0f;    // skid 0..1, landing speed in m/s, crash 0..1
};

class VehicleEvents : public Component {
  SP_COMPONENT(VehicleEvents)
 public:
  // Thresholds, in SI units.
  static constexpr float kHardBrakeSpeed = 6.0f;    // m/s forward, with the brake pedal past 0.6
  static constexpr float kSlideSpeed = 2.5f;        // m/s sideways
  static constexpr float kWheelSlip = 0.35f;        // Bullet's sliding fraction of a wheel
  static constexpr float kScrapeSpeed = 2.0f;       // m/s along what the body touches
  static constexpr float kAirTimeForLanding = 0.3f; // s with every wheel off the ground
  static constexpr float kFullThrottle = 0.95f;

  struct State {
    float skid = 0.0f;                  // 0..1, how hard the tyres slide now
    std::array<bool, 4> sliding{};      // WheelIndex order
    bool scraping = false;
    Vec3 scrapePoint{0.0f};
    bool fullThrottle = false;
    bool airborne = false;              // every wheel off the ground for a while
    bool parked = false;                // the park has been completed
  };
  const State& state() const { return state_; }

  using Listener = std::function<void(const VehicleEvent&)>;
  // Returns a handle for unsubscribe(). Listeners must outlive their subscription.
  int subscribe(Listener listener);
  void unsubscribe(int handle);

  // The run's moments, from the game's components. A park is reported once.
  void reportCrash(Vec3 point, float strength = 1.0f);
  void reportFall(Vec3 point);
  void reportPark(Vec3 point);

  // The events of the vehicle that o is (or is part of), or nullptr.
  static VehicleEvents* of(Object& o);

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  void emit(const VehicleEvent& e);
  void ongoing(Moment m, bool& was, bool now, Vec3 point, float strength);
  void findSkid(const VehicleController& car);
  void findScrape();
  void findLanding(const VehicleController& car);

  VehicleController* car_ = nullptr;
  State state_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextHandle_ = 1;
  float airTime_ = 0.0f;
  float fallSpeed_ = 0.0f;
  bool skidding_ = false, scraping_ = false, throttling_ = false;
};

}  // namespace sp::vehicle
