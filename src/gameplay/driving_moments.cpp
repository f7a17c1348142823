/*
 * Compares each sample with values kept from the last one to separate lasting states from
 * one-update edges.
 */
#include "gameplay/driving_moments.h"

#include <algorithm>
#include <cmath>

void DrivingMoments::update(const DrivingSample& s) {
  const bool grounded = s.wheelsOnGround >= 2;
  hardBraking_ = grounded && !s.reversing && s.kmh > kSquealKmh && (s.brake >= kHardBrake || s.handbrake);
  scraping_ = s.bodyContacts > 0 && std::abs(s.kmh) >= kScrapeKmh;
  bumped_ = s.bodyContacts > lastContacts_ && std::max(std::abs(s.kmh), std::abs(lastKmh_)) >= kBumpKmh;
  lastContacts_ = s.bodyContacts;
  lastKmh_ = s.kmh;

  landed_ = false;
  if (s.wheelsOnGround == 0) {
    airTime_ += s.dt;
  } else {
    // A single wheel down neither lands nor clears the air time: 0.3 s aloft, then one wheel, then
    // two, still lands.
    if (grounded && airTime_ >= kMinAirTime) {
      landed_ = true;
      landingAirTime_ = airTime_;
    }
    if (grounded) airTime_ = 0.0f;
  }

  crashed_ = s.crashed && !wasCrashed_;
  parked_ = s.parked && !wasParked_;
  wasCrashed_ = s.crashed;
  wasParked_ = s.parked;
}
