/*
 * Turns the vehicles JSON text into checked VehicleTemplate values, or throws VehicleTemplateError
 * at the first fault. The text is parsed into one document, and a Reader walks each object in it:
 * every getter notes the key it was asked for, checks type and range, and returns the value or a
 * fallback. Nested objects get their own Reader with a longer path, so a message can say
 * "vehicles[0].wheel.radius must be between 0.1 and 2". Once its fields are read, each Reader
 * needs done(), which rejects the keys nobody asked for.
 */
#include "platform/vehicle/vehicle_template.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "platform/core/json_parse.h"

namespace sp::vehicle {

namespace {

using Json = nlohmann::json;

// Every point of a vehicle (wheels, boxes, centre of mass) lies within this many metres of its
// middle; a number that overflows a float fails here rather than placing a vehicle at infinity.
constexpr float kMaxExtent = 100.0f;

// Reads one object, remembering the path for messages and refusing keys it does not know, so
// that a misspelt key fails loudly instead of silently taking a default.
class Reader {
 public:
  Reader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j_.is_object()) fail("", "must be an object");
  }

  [[noreturn]] void fail(std::string_view key, std::string_view what) const {
    std::string at = where_;
    if (!key.empty()) at += "." + std::string(key);
    throw VehicleTemplateError(at + " " + std::string(what));
  }

  // Notes the key even when it is absent or optional, since done() accepts only noted keys. A JSON
  // null counts as present, so it reaches the caller's type check instead of taking the fallback.
  const Json* get(const char* key, bool required) {
    known_.insert(key);
    auto it = j_.find(key);
    if (it == j_.end()) {
      if (required) fail(key, "is missing");
      return nullptr;
    }
    return &*it;
  }

  // Without a fallback the key is required. The fallback is returned as it stands, without the
  // range check.
  float number(const char* key, float min, float max, std::optional<float> fallback = std::nullopt) {
    const Json* v = get(key, !fallback);
    if (!v) return *fallback;
    if (!v->is_number()) fail(key, "must be a number");
    const float f = static_cast<float>(v->get<double>());
    // Written as a negated "inside" test so that NaN, which fails every comparison, is refused
    // too.
    if (!(f >= min && f <= max)) {
      std::ostringstream s;
      s << "must be between " << min << " and " << max;
      fail(key, s.str());
    }
    return f;
  }

  int integer(const char* key, int min, int max) {
    const Json* v = get(key, true);
    if (!v->is_number_integer()) fail(key, "must be a whole number");
    // Compared as long long before narrowing, so 5000000000 is reported as out of range rather
    // than wrapped into an int. A value written 3.0 has already failed above, as the parser keeps
    // it as a floating-point number.
    const long long i = v->get<long long>();
    if (i < min || i > max) fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    return static_cast<int>(i);
  }

  std::string text(const char* key) {
    const Json* v = get(key, true);
    if (!v->is_string() || v->get<std::string>().empty()) fail(key, "must be a non-empty string");
    return v->get<std::string>();
  }

  Vec3 vec3(const char* key, std::optional<Vec3> fallback = std::nullopt) {
    const Json* v = get(key, !fallback);
    if (!v) return *fallback;
    return toVec3(*v, key);
  }

  Vec3 toVec3(const Json& v, const char* key) const {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      fail(key, "must be an array of three numbers");
    const Vec3 out{static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>()),
                   static_cast<float>(v[2].get<double>())};
    for (int i = 0; i < 3; ++i)
      if (!(std::abs(out[i]) <= kMaxExtent)) fail(key, "must be an array of three numbers from -100 to 100");
    return out;
  }

  Color color(const char* key, std::optional<Color> fallback = std::nullopt) {
    const Json* v = get(key, !fallback);
    if (!v) return *fallback;
    // Anything but a string becomes "", which the length test below refuses. After that test
    // exactly six hex digits remain, so stoul cannot throw: "#1a1A1a" gives 0x1a1a1a.
    const std::string s = v->is_string() ? v->get<std::string>() : "";
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
      fail(key, "must be a colour like \"#RRGGBB\"");
    return Color::rgb(static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16)));
  }

  // An absent optional child reads as an empty object, so each of its fields takes its fallback.
  // That object is static because Reader keeps only a reference to its JSON, which must outlive
  // this call.
  Reader child(const char* key, bool required = true) {
    const Json* v = get(key, required);
    static const Json kEmpty = Json::object();
    return Reader(v ? *v : kEmpty, where_ + "." + key);
  }

  const Json* array(const char* key) {
    const Json* v = get(key, false);
    if (v && !v->is_array()) fail(key, "must be an array");
    return v;
  }

  const std::string& where() const { return where_; }

  // Call after reading every field.
  void done() const {
    // Compares the object's keys with those requested so far, so a field read after this call, or
    // only on some paths, would be refused as unknown.
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!known_.count(it.key())) fail(it.key(), "is not a known field");
  }

 private:
  const Json& j_;
  std::string where_;
  std::set<std::string> known_;
};

// Takes the Reader by value and finishes it here, so callers must not call done() for a box
// themselves.
VehicleBox readBox(Reader r, bool emissive) {
  VehicleBox b;
  b.center = r.vec3("center");
  b.size = r.vec3("size");
  if (b.size.x <= 0.0f || b.size.y <= 0.0f || b.size.z <= 0.0f) r.fail("size", "must be positive");
  b.color = r.color("color");
  b.emissive = emissive;
  if (const Json* glow = r.get("glow", false)) {
    if (!glow->is_boolean()) r.fail("glow", "must be true or false");
    // "glow" can only add light: an entry of "lights" still glows with "glow": false, while a
    // detail glows only with true.
    b.emissive = emissive || glow->get<bool>();
  }
  r.done();
  return b;
}

// Takes the parent Reader by reference so that the key is noted in the caller's own set; with a
// copy, look.done() would refuse "bumpers". An absent list gives an empty vector, and the index
// goes into the path, as in "look.lights[1]".
std::vector<VehicleBox> readBoxes(Reader& look, const char* key, bool emissive) {
  std::vector<VehicleBox> out;
  if (const Json* list = look.array(key))
    for (size_t i = 0; i < list->size(); ++i)
      out.push_back(readBox(Reader((*list)[i], look.where() + "." + key + "[" + std::to_string(i) + "]"), emissive));
  return out;
}

bool flag(Reader& r, const char* key, bool fallback) {
  const Json* v = r.get(key, false);
  if (!v) return fallback;
  if (!v->is_boolean()) r.fail(key, "must be true or false");
  return v->get<bool>();
}

VehicleShape readShape(Reader r) {
  VehicleShape s;
  s.noseRound = r.number("noseRound", 0.0f, 2.0f, s.noseRound);
  s.tailRound = r.number("tailRound", 0.0f, 2.0f, s.tailRound);
  s.hoodDrop = r.number("hoodDrop", 0.0f, 1.0f, s.hoodDrop);
  s.tailDrop = r.number("tailDrop", 0.0f, 1.0f, s.tailDrop);
  s.edge = r.number("edge", 0.0f, 0.5f, s.edge);
  s.windscreen = r.number("windscreen", 0.0f, 0.9f, s.windscreen);
  s.rearWindow = r.number("rearWindow", 0.0f, 0.9f, s.rearWindow);
  s.tumblehome = r.number("tumblehome", 0.3f, 1.0f, s.tumblehome);
  s.glassFrom = r.number("glassFrom", 0.0f, 0.8f, s.glassFrom);
  s.windows = flag(r, "windows", s.windows);
  s.mirrors = flag(r, "mirrors", s.mirrors);
  // Each share may reach 0.9 alone, so their sum needs its own test. Defaults count as well: a
  // windscreen of 0.7 with no rearWindow given makes 0.7 + 0.3 = 1.0 and fails.
  if (s.windscreen + s.rearWindow > 0.95f) r.fail("windscreen", "and rearWindow together must leave a roof");
  r.done();
  return s;
}

// "paint": {"finish": "gloss" | "metallic" | "matte", "roof": "#RRGGBB"}, both optional.
void readPaint(Reader r, VehicleLook& look) {
  if (const Json* finish = r.get("finish", false)) {
    const std::string f = finish->is_string() ? finish->get<std::string>() : "";
    if (f == "gloss") look.finish = PaintFinish::Gloss;
    else if (f == "metallic") look.finish = PaintFinish::Metallic;
    else if (f == "matte") look.finish = PaintFinish::Matte;
    else r.fail("finish", "must be \"gloss\", \"metallic\" or \"matte\"");
  }
  // Looked up first so that roofColor stays empty when there is no "roof", which means no second
  // paint; color() then reads it as a required key.
  if (r.get("roof", false)) look.roofColor = r.color("roof");
  r.done();
}

// Fields passed their own t value as fallback are optional and take the defaults of the header's
// struct; those without one must be in the file. Checks that span several fields come after the
// reads they depend on.
VehicleTemplate readVehicle(Reader r) {
  VehicleTemplate t;
  t.name = r.text("name");
  t.price = r.integer("price", 0, 1'000'000'000);
  t.mass = r.number("mass", 50.0f, 100000.0f);
  t.engineForce = r.number("engineForce", 0.0f, 1e7f);
  t.brakeForce = r.number("brakeForce", 0.0f, 1e7f);
  t.topSpeed = r.number("topSpeed", 1.0f, 500.0f);
  t.reverseSpeed = r.number("reverseSpeed", 1.0f, 200.0f, 25.0f);
  t.maxSteerAngle = r.number("maxSteerAngle", 1.0f, 60.0f);
  t.steeringSpeed = r.number("steeringSpeed", 1.0f, 2000.0f);
  if (const Json* drive = r.get("drive", false)) {
    const std::string d = drive->is_string() ? drive->get<std::string>() : "";
    if (d == "front") t.drive = DriveType::Front;
    else if (d == "rear") t.drive = DriveType::Rear;
    else if (d == "all") t.drive = DriveType::All;
    else r.fail("drive", "must be \"front\", \"rear\" or \"all\"");
  }
  t.centerOfMass = r.vec3("centerOfMass", t.centerOfMass);
  t.antiRoll = r.number("antiRoll", 0.0f, 1e7f, t.antiRoll);

  Reader s = r.child("suspension");
  t.suspension.stiffness = s.number("stiffness", 1.0f, 1000.0f);
  t.suspension.damping = s.number("damping", 0.0f, 100.0f);
  t.suspension.compression = s.number("compression", 0.0f, 100.0f);
  t.suspension.restLength = s.number("restLength", 0.05f, 2.0f);
  t.suspension.travel = s.number("travel", 0.01f, 2.0f);
  s.done();

  Reader w = r.child("wheel");
  t.wheel.radius = w.number("radius", 0.1f, 2.0f);
  t.wheel.width = w.number("width", 0.05f, 2.0f);
  t.wheel.frictionSlip = w.number("frictionSlip", 0.1f, 20.0f);
  t.wheel.rollInfluence = w.number("rollInfluence", 0.0f, 1.0f, t.wheel.rollInfluence);
  w.done();

  Reader p = r.child("wheels");
  t.wheelPositions[kFrontLeft] = p.vec3("frontLeft");
  t.wheelPositions[kFrontRight] = p.vec3("frontRight");
  t.wheelPositions[kRearLeft] = p.vec3("rearLeft");
  t.wheelPositions[kRearRight] = p.vec3("rearRight");
  p.done();
  // Compared side by side, front left with rear left and front right with rear right. Equal z
  // fails too, so each side keeps a wheelbase above zero; the x test below does the same for the
  // track of each axle.
  if (t.wheelPositions[kFrontLeft].z <= t.wheelPositions[kRearLeft].z ||
      t.wheelPositions[kFrontRight].z <= t.wheelPositions[kRearRight].z)
    r.fail("wheels", "front wheels must be ahead (+z) of the rear wheels");
  if (t.wheelPositions[kFrontLeft].x >= t.wheelPositions[kFrontRight].x ||
      t.wheelPositions[kRearLeft].x >= t.wheelPositions[kRearRight].x)
    r.fail("wheels", "left wheels must be left (-x) of the right wheels");

  Reader look = r.child("look");
  t.look.body = readBox(look.child("body"), false);
  t.look.cabin = readBox(look.child("cabin"), false);
  t.look.bumpers = readBoxes(look, "bumpers", false);
  t.look.lights = readBoxes(look, "lights", true);
  t.look.details = readBoxes(look, "details", false);
  t.look.wheelColor = look.color("wheelColor", t.look.wheelColor);
  readPaint(look.child("paint", false), t.look);
  t.look.shape = readShape(look.child("shape", false));
  look.done();
  r.done();
  return t;
}

}  // namespace

// All or nothing: one bad vehicle throws and no partial list is returned. The Readers refer into
// doc, which therefore has to live until the loop ends.
std::vector<VehicleTemplate> parseVehicleTemplates(std::string_view text) {
  Json doc;
  try {
    doc = parseJson(text);
  } catch (const JsonParseError& e) {
    throw VehicleTemplateError(std::string("vehicles: not valid JSON: ") + e.what());
  }
  Reader root(doc, "vehicles");
  const Json* list = root.array("vehicles");
  // Called before the list is examined, so a misspelt top-level key is named as unknown instead of
  // being reported as a missing list.
  root.done();
  if (!list || list->empty()) throw VehicleTemplateError("vehicles: needs a non-empty \"vehicles\" array");
  std::vector<VehicleTemplate> out;
  std::set<std::string> names;
  for (size_t i = 0; i < list->size(); ++i) {
    VehicleTemplate t = readVehicle(Reader((*list)[i], "vehicles[" + std::to_string(i) + "]"));
    // insert reports false for a name already in the set, so names are unique within one document;
    // the comparison is exact, including case.
    if (!names.insert(t.name).second)
      throw VehicleTemplateError("vehicles[" + std::to_string(i) + "].name \"" + t.name + "\" is used twice");
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<VehicleTemplate> loadVehicleTemplates(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw VehicleTemplateError("vehicles: cannot open " + file.string());
  std::ostringstream s;
  s << in.rdbuf();
  try {
    return parseVehicleTemplates(s.str());
  } catch (const std::exception& e) {
    // Puts the file's path in front of the parser's message and turns other standard exceptions
    // into VehicleTemplateError, so callers have one type to catch. The failure to open is thrown
    // outside this try, as it names the file already.
    throw VehicleTemplateError(file.string() + ": " + e.what());
  }
}

std::filesystem::path defaultVehiclesFile() { return std::filesystem::path(SKYPARK_ASSET_DIR) / "vehicles.json"; }

}  // namespace sp::vehicle
