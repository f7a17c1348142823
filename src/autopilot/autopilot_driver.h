#pragma once
// The autopilot's brain, free of scene objects: from the car's state it works out the pedals
// and the steering a player would give. Pure pursuit on the route for the steering; a speed
// plan that brakes in time for slower stretches, stops and the parking bay; at "wait" points a
// look into the future of the moving hurdles decides whether to go on or to stop and wait; on
// the bay it stops aligned, or backs up and tries again.
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "autopilot/autopilot_hazards.h"
#include "autopilot/autopilot_route.h"
#include "autopilot/driver_profile.h"
#include "autopilot/hurdle_forecast.h"
#include "platform/core/math.h"
#include "platform/vehicle/raycast_vehicle.h"

namespace sp::vehicle {
struct VehicleTemplate;
}

// What the autopilot knows of the car it drives, as a driver knows the feel of a car.
struct CarSpec {
  float wheelbase = 2.7f;
  float rearAxle = -1.35f;     // z of the rear axle in the car's frame
  float maxSteer = 35.0f;      // degrees of lock at standstill
  float topSpeed = 22.0f;      // m/s
  float accel = 3.5f;          // m/s² of pull at full throttle from rest
  float braking = 8.0f;        // m/s² at full brake
  float coast = 0.8f;          // m/s² of slowing with no pedal pressed
  float drag = 0.4f;           // m/s² of slowing on the gas (the wheels that do not drive)
  sp::Vec3 half{0.9f, 0.75f, 2.2f};  // half size of the car from the road up to its roof

  static CarSpec of(const sp::vehicle::VehicleTemplate& t);
  // The radius of the arcs it takes corners on, and the speed to drive an arc of radius r.
  float turnRadius() const;
  float cornerSpeed(float radius) const;
  // Forward acceleration on flat ground with these pedals at this speed.
  float acceleration(const sp::vehicle::VehicleInputs& in, float speed) const;
};

struct CarState {
  sp::Vec3 position{0.0f};  // the car's origin (its root object)
  sp::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  sp::Vec3 velocity{0.0f};
  bool grounded = true;     // a wheel touches the ground
};

struct ParkingBay {
  sp::Vec3 center{0.0f};
  sp::Vec3 forward{0.0f, 0.0f, 1.0f};  // the way the car must face
  sp::Vec2 size{3.4f, 6.0f};           // width and length
};

class AutopilotDriver {
 public:
  enum class Phase { Drive, Pause, Back, Parked, GaveUp };

  // The route should end on the bay's centre, coming in along its forward direction; the
  // centre is added when the route stops short of it. Wait points go in front of the hazards;
  // jumps are the stunt release zones, where the car takes off.
  AutopilotDriver(std::vector<RoutePoint> route, ParkingBay bay, CarSpec car, const std::vector<Hazard>& hazards = {},
                  const std::vector<Obb>& jumps = {}, DriverProfile profile = {});

  // One frame: time is the scene's scaled time in seconds. forecast may be null on a course
  // with no moving hurdles. inSight: the hurdles' boxes on screen now, which a driver without
  // foresight goes by (null: none).
  sp::vehicle::VehicleInputs update(const CarState& car, double time, const HurdleForecast* forecast,
                                    const std::vector<Obb>* inSight = nullptr);

  Phase phase() const { return phase_; }
  float progress() const { return s_; }  // arc length reached along the route
  const AutopilotRoute& route() const { return route_; }
  // On the bay, stopped, and within the alignment the parking sensor accepts.
  bool parkedOn(const CarState& car) const;
  static std::string_view phaseName(Phase phase);

 private:
  // A hurry through the hurdles ahead: the stretches up to `until` at `factor` times their speed.
  struct Pace {
    float factor = 1.0f;
    float until = -1.0f;
  };
  float stretchSpeed(int point, const Pace& pace) const;
  float targetSpeed(float s, int committedWait, const Pace& pace) const;
  bool stopsAt(int point, int committedWait) const;
  float stopAt(int point) const;  // the station to stop at for the point
  void decideByForecast(const CarState& car, double time, const HurdleForecast* forecast, float speed);
  void decideBySight(const std::vector<Obb>* inSight, float speed);
  float planEnd(int wait) const;
  bool clearToGo(const CarState& car, double time, const HurdleForecast& forecast, int wait, const Pace& pace) const;
  bool seenInTheWay(int wait, const std::vector<Obb>& inSight) const;
  float steerTowards(const CarState& car, sp::Vec3 target, bool reverse) const;
  sp::vehicle::VehicleInputs pedals(float speed, float target) const;
  // Steps a guess of the car's future by one plan step.
  void advance(float& s, float& v, int committedWait, const Pace& pace, float pull) const;
  sp::vehicle::VehicleInputs drive(const CarState& car, double time, const HurdleForecast* forecast,
                                   const std::vector<Obb>* inSight);
  // The inputs as the profile's hands and reaction give them.
  sp::vehicle::VehicleInputs byHand(sp::vehicle::VehicleInputs in, double time);
  sp::vehicle::VehicleInputs backUp(const CarState& car);
  int nextStop() const;
  void onStopped(const CarState& car, double time);

  AutopilotRoute route_;
  ParkingBay bay_;
  CarSpec spec_;
  DriverProfile profile_;
  Phase phase_ = Phase::Drive;
  float s_ = 0.0f;
  bool located_ = false;
  struct Jump {
    float from, to;  // stations: into the release zone, off the ramp
  };
  std::vector<Jump> jumps_;
  std::vector<float> takeoffs_;  // stations where the car enters a release zone, in order
  double landedAt_ = -1e9;       // the last time the car was in the air
  std::vector<bool> served_;  // pause points already stood at, wait points already passed
  int committed_ = -1;        // the wait point the car has decided to drive past
  int holding_ = -1;          // without foresight: the wait point it stops at for what it sees
  Pace pace_;
  double pauseUntil_ = 0.0;
  double stillSince_ = -1.0;
  int retries_ = 0;
  double startedAt_ = -1.0;
  double handsAt_ = -1.0;
  float handSteer_ = 0.0f;
  std::deque<std::pair<double, sp::vehicle::VehicleInputs>> reactions_;  // decided, not yet done
  sp::vehicle::VehicleInputs done_;
};
