// Where the autopilot waits for hurdles, and what a hurdle it cannot foretell yet blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "autopilot/autopilot_hazards.h"
#include "autopilot/hurdle_forecast.h"

namespace {

using sp::Vec3;

const Vec3 kCar{0.9f, 0.7f, 2.2f};

// A straight road along +Z and a block that can reach the road at z.
Hazard blockAt(float z) { return {{{{0.0f, 1.0f, z}, {1, 0, 0, 0}, {4.0f, 1.0f, 1.0f}}}, std::nullopt}; }

std::vector<float> waitsOn(const std::vector<Hazard>& hazards) {
  const std::vector<RoutePoint> road = {{{0, 0, 0}, 8.0f}, {{0, 0, 200}, 8.0f}};
  std::vector<float> out;
  for (const RoutePoint& p : placeWaits(road, hazards, kCar))
    if (p.wait) out.push_back(p.position.z);
  return out;
}

TEST(AutopilotHazards, AWaitInFrontOfEachReachSharedWhenTooCloseToStopBetween) {
  // Reach of a block at z: the car's half length and margin either side of its 1 m depth.
  const float reach = 1.0f + kCar.z + kCarMargin.z;
  const std::vector<float> one = waitsOn({blockAt(50)});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_LE(one[0], 50 - reach - 1.5f);  // clear of the reach
  EXPECT_GE(one[0], 50 - reach - 9.0f);  // with a run-up, not far back

  EXPECT_EQ(waitsOn({blockAt(50), blockAt(80)}).size(), 2u);
  EXPECT_EQ(waitsOn({blockAt(50), blockAt(58)}).size(), 1u);
}

TEST(AutopilotHazards, TheWaitIsPastTheStartZoneWithTheMiddleOfTheCarInIt) {
  Hazard h = blockAt(60);
  h.startZone = Obb{{0.0f, 1.5f, 52.0f}, {1, 0, 0, 0}, {4.0f, 1.5f, 1.0f}};
  const std::vector<float> waits = waitsOn({h});
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_GE(waits[0], 51.0f);  // the car's middle past the zone's near side, not just its bumper
  EXPECT_LE(waits[0], 60 - 1.0f - kCar.z - kCarMargin.z - 1.5f);
}

TEST(AutopilotHazards, ARoutePastTheReachOfFloatStepsEnds) {
  // Past 2^23 m half a metre added to a float changes nothing; the search still ends.
  Hazard h = blockAt(50);
  h.startZone = Obb{{0.0f, 1.5f, 9e6f}, {1, 0, 0, 0}, {4.0f, 1.5f, 1.0f}};
  const std::vector<RoutePoint> road = {{{0, 0, 0}, 8.0f}, {{0, 0, 1e8f}, 8.0f}};
  int waits = 0;
  for (const RoutePoint& p : placeWaits(road, {h}, kCar)) waits += p.wait;
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(stationCount(1e8f, 0.5f), kMaxStations);
  EXPECT_EQ(stationCount(10.0f, 0.5f), 21);
  EXPECT_EQ(stationCount(std::nanf(""), 0.5f), 0);
}

TEST(HurdleForecast, AHurdleNotYetForetoldBlocksOnlyWhereItCanReach) {
  HurdleForecast forecast;
  const std::vector<Obb> boxes{{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}}};
  const std::vector<Obb> reach{{{0, 1, 50}, {1, 0, 0, 0}, {4, 1, 1}}};
  const int dormant = forecast.add(4.0f, boxes, reach);
  forecast.record(dormant, 0.0, {-3, 1, 50}, {1, 0, 0, 0}, HurdleForecast::State::Dormant);
  const Obb before{{0, 0.7f, 42}, {1, 0, 0, 0}, kCar};
  const Obb across{{0, 0.7f, 50}, {1, 0, 0, 0}, kCar};
  EXPECT_FALSE(forecast.blocked(before, 5.0));
  EXPECT_TRUE(forecast.blocked(across, 5.0));

  // Moving but watched for less than a period: the same. Watched for a whole period, it is
  // where its past says: this one has stood at the road's side all along.
  for (int k = 0; k <= 36; ++k)  // three seconds of a four-second period
    forecast.record(dormant, 1.0 + k / 12.0, {-3, 1, 50}, {1, 0, 0, 0}, HurdleForecast::State::Moving);
  EXPECT_TRUE(forecast.blocked(across, 5.0));
  for (int k = 37; k <= 60; ++k)
    forecast.record(dormant, 1.0 + k / 12.0, {-3, 1, 50}, {1, 0, 0, 0}, HurdleForecast::State::Moving);
  EXPECT_FALSE(forecast.blocked(across, 9.0));
}

}  // namespace
