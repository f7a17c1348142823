// Reading vehicle templates: the authored file and the errors of broken ones.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/vehicle/vehicle_template.h"

namespace sp::vehicle {
namespace {

// Pins the shipped data file, so adding, removing or repricing a vehicle there means revisiting
// these numbers. The list must be sorted by price: the first vehicle is free, the second costs 500
// to 1000, the last at least 10000, and equal neighbours fail as well as falling ones.
TEST(VehicleTemplate, AuthoredFleetHasFifteenDistinctVehiclesWithRisingPrices) {
  const auto fleet = loadVehicleTemplates(defaultVehiclesFile());
  ASSERT_EQ(fleet.size(), 15u);
  EXPECT_EQ(fleet.front().price, 0);
  EXPECT_GE(fleet[1].price, 500);
  EXPECT_LE(fleet[1].price, 1000);
  EXPECT_GE(fleet.back().price, 10000);
  for (size_t i = 1; i < fleet.size(); ++i) {
    EXPECT_GT(fleet[i].price, fleet[i - 1].price) << fleet[i].name;
    // Compares each vehicle with those before it, so each pair is checked once. Two may share a
    // body colour or a body size, but not both.
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(fleet[i].look.body.color == fleet[j].look.body.color && fleet[i].look.body.size == fleet[j].look.body.size)
          << fleet[i].name << " looks like " << fleet[j].name;
  }
  const VehicleTemplate& sedan = fleet.front();
  EXPECT_EQ(sedan.name, "Sedan");
  // Fixes the axes: left is negative x and front is positive z, as in the wheel positions of
  // minimalVehicle().
  EXPECT_LT(sedan.wheelPositions[kFrontLeft].x, 0.0f);
  EXPECT_GT(sedan.wheelPositions[kFrontLeft].z, 0.0f);
  EXPECT_FALSE(sedan.look.lights.empty());
  EXPECT_TRUE(sedan.look.lights.front().emissive);
}

// A vehicle the parser accepts, with drive, reverseSpeed, centerOfMass, bumpers, lights and paint
// left out. Each call builds a new value, so a test may change its copy freely.
nlohmann::json minimalVehicle() {
  // nlohmann turns a braced list into an object when each element is a pair that starts with a
  // string, and into an array otherwise. So box is an object whose center and size are arrays.
  const auto box = nlohmann::json{{"center", {0, 0.5, 0}}, {"size", {1.8, 0.5, 4}}, {"color", "#112233"}};
  return {{"name", "Test"}, {"price", 0}, {"mass", 1000}, {"engineForce", 4000}, {"brakeForce", 9000},
          {"topSpeed", 80}, {"maxSteerAngle", 35}, {"steeringSpeed", 150},
          {"suspension", {{"stiffness", 50}, {"damping", 4}, {"compression", 3}, {"restLength", 0.35}, {"travel", 0.3}}},
          {"wheel", {{"radius", 0.33}, {"width", 0.23}, {"frictionSlip", 1.7}}},
          {"wheels", {{"frontLeft", {-0.8, 0.33, 1.3}}, {"frontRight", {0.8, 0.33, 1.3}},
                      {"rearLeft", {-0.8, 0.33, -1.3}}, {"rearRight", {0.8, 0.33, -1.3}}}},
          {"look", {{"body", box}, {"cabin", box}}}};
}

std::string doc(const nlohmann::json& vehicle) { return nlohmann::json{{"vehicles", {vehicle}}}.dump(); }

TEST(VehicleTemplate, OptionalFieldsTakeDefaults) {
  const auto t = parseVehicleTemplates(doc(minimalVehicle()));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].drive, DriveType::Rear);
  // The input has no reverseSpeed, so 25 is the parser's own default; changing it there breaks
  // this line.
  EXPECT_FLOAT_EQ(t[0].reverseSpeed, 25.0f);
  EXPECT_TRUE(t[0].look.bumpers.empty());
  EXPECT_EQ(t[0].look.body.color, Color::rgb(0x112233));
  EXPECT_EQ(t[0].look.finish, PaintFinish::Gloss);
  EXPECT_FALSE(t[0].look.roofColor);
  // Finish and roof are written under look.paint but are read back from look itself.
  nlohmann::json twoTone = minimalVehicle();
  twoTone["look"]["paint"] = {{"finish", "metallic"}, {"roof", "#101010"}};
  const auto painted = parseVehicleTemplates(doc(twoTone));
  EXPECT_EQ(painted[0].look.finish, PaintFinish::Metallic);
  EXPECT_EQ(painted[0].look.roofColor, Color::rgb(0x101010));
}

TEST(VehicleTemplate, BrokenTemplatesNameTheFieldAtFault) {
  // The message is only a fragment to be found in the error text, so a case can stop before the
  // limits or the list of choices.
  struct Case {
    std::function<void(nlohmann::json&)> breakIt;
    std::string message;
  };
  // Each case breaks one thing. The lower-case engineforce is added beside the valid engineForce,
  // so only the refusal of unknown names can catch it. A rear wheel at z 2.0 lies ahead of the
  // front ones at 1.3. 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it
  // parses as JSON and has to be refused by a range check.
  const Case cases[] = {
      {[](auto& v) { v.erase("mass"); }, "vehicles[0].mass is missing"},
      {[](auto& v) { v["mass"] = -5; }, "vehicles[0].mass must be between"},
      {[](auto& v) { v["topSpeed"] = "fast"; }, "vehicles[0].topSpeed must be a number"},
      {[](auto& v) { v["price"] = 1.5; }, "vehicles[0].price must be a whole number"},
      {[](auto& v) { v["engineforce"] = 1; }, "vehicles[0].engineforce is not a known field"},
      {[](auto& v) { v["drive"] = "sideways"; }, "vehicles[0].drive must be"},
      {[](auto& v) { v["wheel"]["radius"] = 0; }, "vehicles[0].wheel.radius must be between"},
      {[](auto& v) { v["wheels"]["rearLeft"] = {0, 1}; }, "vehicles[0].wheels.rearLeft must be an array of three numbers"},
      {[](auto& v) { v["wheels"]["rearLeft"] = {-0.8, 0.33, 2.0}; }, "front wheels must be ahead"},
      {[](auto& v) { v["look"]["body"]["color"] = "red"; }, "vehicles[0].look.body.color must be a colour"},
      {[](auto& v) { v["look"]["lights"] = {{{"center", {0, 0, 0}}, {"size", {0, 1, 1}}, {"color", "#ffffff"}}}; },
       "vehicles[0].look.lights[0].size must be positive"},
      {[](auto& v) { v["look"]["paint"] = {{"finish", "shiny"}}; }, "vehicles[0].look.paint.finish must be"},
      {[](auto& v) { v["look"]["paint"] = {{"roof", "black"}}; }, "vehicles[0].look.paint.roof must be a colour"},
      {[](auto& v) { v["centerOfMass"] = {0, 1e39, 0}; }, "vehicles[0].centerOfMass must be an array of three numbers from"},
      {[](auto& v) { v["look"]["body"]["center"] = {0, 0, -1e39}; }, "vehicles[0].look.body.center must be an array"},
  };
  // Starts from a fresh vehicle each time, so that one breakage can't cause the error expected of
  // the next. ADD_FAILURE doesn't stop the loop, and the remaining cases still run.
  for (const Case& c : cases) {
    nlohmann::json v = minimalVehicle();
    c.breakIt(v);
    try {
      parseVehicleTemplates(doc(v));
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const VehicleTemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(parseVehicleTemplates("{not json"), VehicleTemplateError);
  std::string huge = doc(minimalVehicle());
  // 1e400 is beyond a double, about 1.8e308 at most, so it can't be put in through a json value
  // and is patched into the text. The 11 characters replaced are "mass":1000 with its quotes,
  // which relies on dump() writing no spaces.
  huge.replace(huge.find("\"mass\":1000"), 11, "\"mass\":1e400");
  try {
    parseVehicleTemplates(huge);
    ADD_FAILURE() << "accepted 1e400";
  } catch (const VehicleTemplateError& e) {
    // Here the JSON parser itself fails, yet the error must still name the field. The rest of the
    // text is nlohmann's wording and changes with the library.
    EXPECT_NE(std::string(e.what()).find("vehicles[0].mass: [json.exception.out_of_range.406] number overflow"), std::string::npos)
        << e.what();
  }
  EXPECT_THROW(parseVehicleTemplates(R"({"vehicles": []})"), VehicleTemplateError);
  // Either vehicle would pass alone; the pair is refused, having the same name, price and look.
  EXPECT_THROW(parseVehicleTemplates(nlohmann::json{{"vehicles", {minimalVehicle(), minimalVehicle()}}}.dump()),
               VehicleTemplateError);
  EXPECT_THROW(loadVehicleTemplates("/nonexistent/vehicles.json"), VehicleTemplateError);
}

}  // namespace
}  // namespace sp::vehicle
