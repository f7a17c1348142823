#pragma once
// The moments of a drive that the game reacts to with sound: hard braking, scraping along a
// rail, a bump into one, landing after a jump, the crash into a hurdle and the finished parking. Fed once a
// frame with what the car is doing; plain logic, so it is tested without a scene.
struct DrivingSample {
  float dt = 0.0f;            // scaled seconds since the last sample
  float kmh = 0.0f;           // along the car's forward, negative in reverse
  float brake = 0.0f;         // the pedal, 0..1
  bool handbrake = false;
  bool reversing = false;
  int wheelsOnGround = 4;
  int bodyContacts = 0;       // bodies the car's own body touches
  bool crashed = false;       // a hurdle was hit
  bool parked = false;        // the parking marker is full
};

class DrivingMoments {
 public:
  // Braking this hard above this speed makes the tyres squeal.
  static constexpr float kSquealKmh = 20.0f;
  static constexpr float kHardBrake = 0.5f;
  // A body contact at this speed or more is a scrape.
  static constexpr float kScrapeKmh = 6.0f;
  // At least this long with every wheel off the ground makes the next touch-down a landing.
  static constexpr float kMinAirTime = 0.25f;
  static constexpr float kBumpKmh = 10.0f;

  void update(const DrivingSample& s);

  // States, true while they last.
  bool hardBraking() const { return hardBraking_; }
  bool scraping() const { return scraping_; }
  // Edges, true for the one update they happened in.
  bool landed() const { return landed_; }
  float landingAirTime() const { return landingAirTime_; }
  // The body ran into something (a rail, a wall) at kBumpKmh or more.
  bool bumped() const { return bumped_; }
  bool crashed() const { return crashed_; }
  bool parked() const { return parked_; }

 private:
  bool hardBraking_ = false, scraping_ = false, landed_ = false, bumped_ = false, crashed_ = false, parked_ = false;
  bool wasCrashed_ = false, wasParked_ = false;
  int lastContacts_ = 0;
  float lastKmh_ = 0.0f;  // a bump stops the car within the step that reports it
  float airTime_ = 0.0f, landingAirTime_ = 0.0f;
};
