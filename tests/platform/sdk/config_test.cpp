/*
 * Feeds JSON text and key=value arguments to the two settings readers and checks both the values
 * read and the refusals. Either reader takes a text whole or not at all: after a fault the values
 * held before must still be there. The faulty cases therefore start from a known value and look at
 * it again afterwards.
 */
#include <gtest/gtest.h>

#include "platform/sdk/ad_sim_config.h"
#include "platform/sdk/remote_settings.h"

namespace sp {
namespace {

TEST(AdSimConfig, ReadsEveryNetworkOverTheDefaults) {
  AdSimConfig c;
  std::string error;
  ASSERT_TRUE(parseAdSimConfig(R"({"showSeconds": 2, "admob": {"ready": false, "loadSeconds": 1.5},
      "applovin": {"player": "skip", "rewardAmount": 3, "rewardType": "gems"},
      "vireo": {"supported": false, "zones": {"rewardedVideo": true}, "defaultZone": "rewardedVideo"}})",
                               c, error))
      << error;
  EXPECT_EQ(*c.showSeconds, 2.0f);
  EXPECT_FALSE(c.of(AdNetwork::AdMob).ready);
  EXPECT_EQ(c.of(AdNetwork::AdMob).loadSeconds, 1.5f);
  EXPECT_EQ(c.of(AdNetwork::AppLovin).player, PlayerAction::Skip);
  EXPECT_EQ(c.of(AdNetwork::AppLovin).rewardType, "gems");
  // The text does not mention this network, so it keeps its defaults.
  EXPECT_TRUE(c.of(AdNetwork::IronSource).ready);
  EXPECT_EQ(c.of(AdNetwork::IronSource).player, PlayerAction::Watch);
  EXPECT_FALSE(c.vireo.supported);
  EXPECT_EQ(c.vireo.zones.size(), 1u);
}

TEST(AdSimConfig, AFaultNamesItsPlaceAndChangesNothing) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {"[1]", "not a JSON object"},
      {"{", "not a JSON object"},
      {R"({"admob": {"ready": 1}})", "admob.ready must be true or false"},
      {R"({"admob": {"player": "blink"}})", "admob.player must be \"watch\", \"skip\" or \"close\""},
      {R"({"ironsource": {"loadSeconds": -1}})", "ironsource.loadSeconds must be a number of seconds from 0 to 3600"},
      {R"({"admob": {"zones": {}}})", "unknown key admob.zones"},
      {R"({"facebook": {}})", "unknown key facebook"},
  };
  for (const auto& c : cases) {
    AdSimConfig config;
    // A value set beforehand, so that a parser which reset or partly filled the config before
    // failing would be caught.
    config.of(AdNetwork::AdMob).loadSeconds = 7.0f;
    std::string error;
    EXPECT_FALSE(parseAdSimConfig(c.json, config, error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
    EXPECT_EQ(config.of(AdNetwork::AdMob).loadSeconds, 7.0f);
  }
}

TEST(RemoteSettings, IntegersByKeyZeroWhenAbsent) {
  RemoteSettings r;
  EXPECT_EQ(r.GetInt("AdsAmount"), 0);
  std::string error;
  ASSERT_TRUE(r.load(R"({"AdsAmount": 4, "Other": -2})", error));
  EXPECT_EQ(r.GetInt("AdsAmount"), 4);
  r.set("AdsAmount", 5);
  EXPECT_EQ(r.GetInt("AdsAmount"), 5);
  EXPECT_EQ(r.GetInt("Other"), -2);
  EXPECT_EQ(RemoteSettings::parseArgument("AdsAmount=-7"), (std::pair<std::string, int32_t>{"AdsAmount", -7}));
  // Among these, 4294967296 is 2^32, which would wrap to 0 in 32 bits; a trailing letter or a
  // leading space is refused too, not skipped.
  for (const char* bad : {"AdsAmount", "=3", "AdsAmount=", "AdsAmount=3x", "AdsAmount=4294967296", "AdsAmount= 3"})
    EXPECT_FALSE(RemoteSettings::parseArgument(bad)) << bad;
  // The first key is valid, but 3000000000 is above the 32-bit limit of 2147483647, so the 1 must
  // not be stored either.
  EXPECT_FALSE(r.load(R"({"AdsAmount": 1, "Big": 3000000000})", error));
  EXPECT_FALSE(r.load(R"({"AdsAmount": "1"})", error));
  // This is 2^64 - 1, which turns into -1 if narrowed to a signed integer before the range check;
  // the next, 2^64 - 4, turns into -4.
  EXPECT_FALSE(r.load(R"({"AdsAmount": 18446744073709551615})", error)) << "not read as -1";
  EXPECT_FALSE(r.load(R"({"AdsAmount": 18446744073709551612})", error)) << "not read as -4";
  EXPECT_EQ(r.GetInt("AdsAmount"), 5) << "a faulty file sets nothing";
}

}  // namespace
}  // namespace sp
