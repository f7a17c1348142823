/*
 * Reads a level file into a Level and refuses fields and values it does not know. loadLevel reads
 * the bytes, parseLevel parses them and walks the top level, and the functions for the nested
 * records read their fields through a Reader. The path grows with each step down, so an error
 * names the exact field, and loadLevel puts the file name in front. A failure throws, so no partly
 * filled Level is returned.
 */
#include "levels/level_file.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/json_parse.h"

using json = nlohmann::json;
using sp::Color;
using sp::Vec2;
using sp::Vec3;

namespace levels {
namespace {

// Bounds that every value is checked against after its conversion to float, so that a number
// that overflows (1e39 becomes infinity) or one no course could use is refused by name.
constexpr float kMaxCoordinate = 100000.0f;  // m, positions and offsets
constexpr float kMaxSize = 10000.0f;         // m
constexpr float kMaxAngle = 3600.0f;         // degrees
constexpr float kMinLegTime = 0.01f;         // s, a hurdle's leg
constexpr float kMaxTime = 3600.0f;          // s
constexpr float kMaxSpeed = 1000.0f;         // km/h
constexpr float kMaxSpin = 10000.0f;         // degrees per second

// Walks one JSON object, naming every field it reads by its path, and refuses fields it does
// not know, so a typo in a level file is an error rather than a silently ignored setting.
class Reader {
 public:
  // The key check runs on construction, before any field is read. A field that a parsing function
  // starts to read must also be in its known list, or each file that uses it is refused. known is
  // used only here, so a temporary list is enough.
  Reader(const json& j, std::string path, const std::vector<std::string_view>& known) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) fail(path_, "expected an object");
    for (const auto& [key, value] : j_.items()) {
      bool ok = false;
      for (std::string_view k : known) ok |= (k == key);
      if (!ok) fail(at(key), "unknown field");
    }
  }

  // Never returns, so functions such as shapeOf can end with it and need no return value after it.
  [[noreturn]] static void fail(const std::string& path, const std::string& what) {
    throw LevelFormatError((path.empty() ? std::string("level") : path) + ": " + what);
  }
  // "hurdles[2]" and "motion" give "hurdles[2].motion"; at the root, where the path is empty, the
  // result is just the key.
  std::string at(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }
  bool has(std::string_view key) const { return j_.contains(key); }
  const json& raw(std::string_view key) const {
    if (!has(key)) fail(at(key), "missing");
    return j_.at(std::string(key));
  }

  float number(std::string_view key, float lo, float hi) const {
    const json& v = raw(key);
    if (!v.is_number()) fail(at(key), "expected a number");
    const float f = static_cast<float>(v.get<double>());
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(f >= lo && f <= hi)) fail(at(key), "expected a number from " + shortText(lo) + " to " + shortText(hi));
    return f;
  }
  float number(std::string_view key, float lo, float hi, float fallback) const {
    return has(key) ? number(key, lo, hi) : fallback;
  }
  float positive(std::string_view key, float hi, float fallback) const {
    // Reads with -hi as the lower bound so that -5 reaches the clearer message below and not the
    // range error. The fallback passes through the same check.
    const float v = number(key, -hi, hi, fallback);
    if (!(v > 0.0f)) fail(at(key), "expected a number above 0");
    return v;
  }
  float nonNegative(std::string_view key, float hi, float fallback) const {
    const float v = number(key, -hi, hi, fallback);
    if (v < 0.0f) fail(at(key), "expected a number of 0 or more");
    return v;
  }
  bool flag(std::string_view key, bool fallback) const {
    if (!has(key)) return fallback;
    const json& v = raw(key);
    if (!v.is_boolean()) fail(at(key), "expected true or false");
    return v.get<bool>();
  }
  std::string text(std::string_view key, std::string fallback = {}) const {
    if (!has(key)) return fallback;
    const json& v = raw(key);
    if (!v.is_string()) fail(at(key), "expected a string");
    return v.get<std::string>();
  }
  std::string requiredText(std::string_view key) const {
    // text alone would return its empty fallback for a missing key; raw makes that an error. An
    // empty string that is present is accepted.
    raw(key);
    return text(key);
  }
  Vec3 vec3(std::string_view key, float limit) const { return vecOf<3>(raw(key), at(key), limit); }
  Vec3 vec3(std::string_view key, float limit, Vec3 fallback) const { return has(key) ? vec3(key, limit) : fallback; }
  Vec3 position(std::string_view key) const { return vec3(key, kMaxCoordinate); }
  Vec3 rotation(std::string_view key) const { return vec3(key, kMaxAngle, Vec3{0.0f}); }
  Vec3 size3(std::string_view key) const {
    const Vec3 v = vec3(key, kMaxSize);
    if (!(v.x > 0.0f && v.y > 0.0f && v.z > 0.0f)) fail(at(key), "every size must be above 0");
    return v;
  }
  Vec2 size2(std::string_view key, Vec2 fallback) const {
    if (!has(key)) return fallback;
    const Vec3 v = vecOf<2>(raw(key), at(key), kMaxSize);
    if (!(v.x > 0.0f && v.y > 0.0f)) fail(at(key), "every size must be above 0");
    return {v.x, v.y};
  }
  Color color(std::string_view key, Color fallback) const {
    if (!has(key)) return fallback;
    const std::string s = text(key);
    unsigned hex = 0;
    // Exactly "#" and six digits, so the short form "#fff" is refused. Each digit shifts the value
    // by 4 bits: "#ff8000" ends as 0xff8000. The loop stops after the first bad character, which
    // counts as 0 only to keep the cast from wrapping.
    bool ok = s.size() == 7 && s[0] == '#';
    for (size_t i = 1; ok && i < s.size(); ++i) {
      const char c = s[i];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      ok = d >= 0;
      hex = hex * 16 + static_cast<unsigned>(d < 0 ? 0 : d);
    }
    if (!ok) fail(at(key), "expected a colour \"#rrggbb\"");
    return Color::rgb(hex);
  }
  template <class Fn> void list(std::string_view key, Fn each) const {
    // An absent list is the same as an empty one. Elements are named by index, as in "pieces[3]",
    // and that path is passed on for their own errors.
    if (!has(key)) return;
    const json& v = raw(key);
    if (!v.is_array()) fail(at(key), "expected an array");
    for (size_t i = 0; i < v.size(); ++i) each(v[i], at(key) + "[" + std::to_string(i) + "]");
  }

 private:
  template <int N> static Vec3 vecOf(const json& v, const std::string& path, float limit) {
    const std::string expected = "expected an array of " + std::to_string(N) + " numbers";
    // The length has to match exactly. N can be at most 3, since the result is a Vec3; with 2 its
    // z stays 0.
    if (!v.is_array() || v.size() != N) fail(path, expected);
    Vec3 out{0.0f};
    for (int i = 0; i < N; ++i) {
      if (!v[i].is_number()) fail(path, expected);
      out[i] = static_cast<float>(v[i].get<double>());
      if (!(std::abs(out[i]) <= limit)) fail(path, expected + " from " + shortText(-limit) + " to " + shortText(limit));
    }
    return out;
  }
  static std::string shortText(float f) {
    std::ostringstream s;
    // A stream prints 100000 where std::to_string would print 100000.000000.
    s << f;
    return s.str();
  }

  // Not owned: the parsed document has to outlive each Reader on it, which it does inside
  // parseLevel.
  const json& j_;
  std::string path_;
};

Volume volumeOf(const json& j, const std::string& path) {
  Reader r(j, path, {"position", "rotation", "size"});
  return {r.position("position"), r.rotation("rotation"), r.size3("size")};
}

Shape shapeOf(const Reader& r) {
  const std::string s = r.text("shape", "box");
  if (s == "box") return Shape::Box;
  if (s == "wedge") return Shape::Wedge;
  Reader::fail(r.at("shape"), "expected \"box\" or \"wedge\"");
}

const std::vector<std::string_view> kPieceFields{"shape", "position", "rotation", "size", "color"};
// A superset of kPieceFields: pieceOf takes a Reader and not the JSON, so the caller chooses which
// fields are allowed and decorations can share it.
const std::vector<std::string_view> kDecorationFields{"shape", "position", "rotation", "size", "color", "solid", "spin"};

Piece pieceOf(const Reader& r) {
  return {shapeOf(r), {r.position("position"), r.rotation("rotation"), r.size3("size")},
          r.color("color", Color::rgb(0x8a96a8))};
}

MotionKind motionKindOf(const Reader& r) {
  const std::string s = r.requiredText("kind");
  // Compares with motionKindName, so the names to match come from one function. A new kind has to
  // join this list and the message below.
  for (MotionKind k : {MotionKind::HorizontalMovement, MotionKind::HorizontalRotation, MotionKind::VerticalMovement,
                       MotionKind::VerticalRotation})
    if (s == motionKindName(k)) return k;
  Reader::fail(r.at("kind"),
               "expected \"HorizontalMovement\", \"HorizontalRotation\", \"VerticalMovement\" or \"VerticalRotation\"");
}

Motion motionOf(const json& j, const std::string& path) {
  Reader r(j, path, {"kind", "axis", "value", "time", "delay", "ease"});
  Motion m;
  m.kind = motionKindOf(r);
  const auto axis = sp::tween::axisFromName(r.requiredText("axis"));
  if (!axis) Reader::fail(r.at("axis"), "expected \"x\", \"y\" or \"z\"");
  m.axis = *axis;
  m.value = r.number("value", -kMaxCoordinate, kMaxCoordinate);
  // The lower bound keeps a leg's time above zero, so a file cannot ask for a move in no time.
  m.time = r.number("time", kMinLegTime, kMaxTime, 1.0f);
  m.delay = r.nonNegative("delay", kMaxTime, 0.0f);
  const auto ease = sp::tween::easeFromName(r.text("ease", "linear"));
  if (!ease) Reader::fail(r.at("ease"), "unknown easing curve");
  m.ease = *ease;
  return m;
}

Hurdle hurdleOf(const json& j, const std::string& path) {
  Reader r(j, path, {"pivot", "rotation", "offset", "size", "color", "motion", "deadly", "startZone"});
  Hurdle h;
  h.pivot = r.position("pivot");
  h.rotation = r.rotation("rotation");
  h.offset = r.vec3("offset", kMaxCoordinate, Vec3{0.0f});
  h.size = r.size3("size");
  h.color = r.color("color", Color::rgb(0xe8453c));
  h.motion = motionOf(r.raw("motion"), r.at("motion"));
  h.deadly = r.flag("deadly", true);
  if (r.has("startZone")) {
    // Start zones switch on the movement components only; a rotation has nothing to wait for.
    if (h.motion.kind != MotionKind::HorizontalMovement && h.motion.kind != MotionKind::VerticalMovement)
      Reader::fail(r.at("startZone"), "only a HorizontalMovement or VerticalMovement hurdle can wait for a start zone");
    // Its presence is what makes the builder start the hurdle switched off.
    h.startZone = volumeOf(r.raw("startZone"), r.at("startZone"));
  }
  return h;
}

Spin spinOf(const json& j, const std::string& path) {
  Reader r(j, path, {"speed", "axes"});
  Spin s;
  s.speed = r.number("speed", -kMaxSpin, kMaxSpin);
  const std::string axes = r.requiredText("axes");
  if (axes.empty()) Reader::fail(r.at("axes"), "name at least one of x, y and z");
  // Order and repeats do not matter: "zx", "xz" and "xzz" set the same two axes.
  for (char c : axes) {
    if (c == 'x') s.x = true;
    else if (c == 'y') s.y = true;
    else if (c == 'z') s.z = true;
    else Reader::fail(r.at("axes"), "expected letters from \"xyz\"");
  }
  return s;
}

Parking parkingOf(const json& j, const std::string& path) {
  Reader r(j, path, {"position", "yaw", "size", "marking"});
  Parking p;
  p.position = r.position("position");
  p.yaw = r.number("yaw", -kMaxAngle, kMaxAngle, 0.0f);
  // The struct's own values are the fallbacks, the same ones buildParkingPoint uses for a level
  // that did not load.
  p.size = r.size2("size", p.size);
  p.marking = r.color("marking", p.marking);
  return p;
}

Spawn spawnOf(const json& j, const std::string& path) {
  Reader r(j, path, {"position", "yaw"});
  return {r.position("position"), r.number("yaw", -kMaxAngle, kMaxAngle, 0.0f)};
}

Waypoint waypointOf(const json& j, const std::string& path) {
  Reader r(j, path, {"position", "speed", "pause"});
  return {r.position("position"), r.positive("speed", kMaxSpeed, 30.0f), r.nonNegative("pause", kMaxTime, 0.0f)};
}

}  // namespace

std::string_view motionKindName(MotionKind kind) {
  // These are the spellings in the level files, used for reading as well, so changing one breaks
  // files that have it. With no default case a compiler can warn about a kind left out.
  switch (kind) {
    case MotionKind::HorizontalMovement: return "HorizontalMovement";
    case MotionKind::HorizontalRotation: return "HorizontalRotation";
    case MotionKind::VerticalMovement: return "VerticalMovement";
    case MotionKind::VerticalRotation: return "VerticalRotation";
  }
  return "";
}

Level parseLevel(std::string_view text) {
  json j;
  try {
    // Syntax errors become LevelFormatError, so callers handle them the same way as bad fields.
    j = sp::parseJson(text);
  } catch (const sp::JsonParseError& e) {
    throw LevelFormatError(std::string("not valid JSON: ") + e.what());
  }
  Reader r(j, "", {"format", "name", "intro", "sky", "spawn", "parking", "pieces", "hurdles", "deathZones",
                   "startZones", "releaseZones", "landingZones", "decorations", "waypoints"});
  const float format = r.number("format", 0.0f, 1e6f);
  // The number is compared as read, so a fraction is refused and not rounded to a valid format.
  if (format != static_cast<float>(kFormatVersion))
    Reader::fail("format", "this build reads format " + std::to_string(kFormatVersion));
  Level level;
  level.name = r.requiredText("name");
  level.intro = r.text("intro");
  level.sky = r.color("sky", level.sky);
  // raw makes spawn and parking mandatory; the lists below may be left out and then stay empty.
  level.spawn = spawnOf(r.raw("spawn"), "spawn");
  level.parking = parkingOf(r.raw("parking"), "parking");
  r.list("pieces", [&](const json& e, const std::string& p) { level.pieces.push_back(pieceOf(Reader(e, p, kPieceFields))); });
  r.list("hurdles", [&](const json& e, const std::string& p) { level.hurdles.push_back(hurdleOf(e, p)); });
  r.list("deathZones", [&](const json& e, const std::string& p) { level.deathZones.push_back(volumeOf(e, p)); });
  r.list("startZones", [&](const json& e, const std::string& p) { level.startZones.push_back(volumeOf(e, p)); });
  r.list("releaseZones", [&](const json& e, const std::string& p) { level.releaseZones.push_back(volumeOf(e, p)); });
  r.list("landingZones", [&](const json& e, const std::string& p) {
    Reader z(e, p, {"position", "rotation", "size", "gripOnly"});
    level.landingZones.push_back({{z.position("position"), z.rotation("rotation"), z.size3("size")}, z.flag("gripOnly", false)});
  });
  r.list("decorations", [&](const json& e, const std::string& p) {
    Decoration d;
    const Reader z(e, p, kDecorationFields);
    d.piece = pieceOf(z);
    d.solid = z.flag("solid", false);
    // Stays empty without the field, and buildLevel adds ObjectRotation only when it is set.
    if (z.has("spin")) d.spin = spinOf(z.raw("spin"), z.at("spin"));
    level.decorations.push_back(d);
  });
  r.list("waypoints", [&](const json& e, const std::string& p) { level.waypoints.push_back(waypointOf(e, p)); });
  return level;
}

Level loadLevel(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Thrown outside the try below, so the file name is not put in front twice.
  if (!in) throw LevelFormatError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return parseLevel(text.str());
  } catch (const std::exception& e) {  // the reader's own errors, and anything the JSON library throws
    throw LevelFormatError(file.string() + ": " + e.what());
  }
}

std::filesystem::path levelFile(int number) {
  char name[32];
  // Pads to two digits: 3 gives level03.json, 12 gives level12.json. The buffer holds any int,
  // since the longest name takes 21 characters.
  std::snprintf(name, sizeof name, "level%02d.json", number);
  return std::filesystem::path(SKYPARK_ASSET_DIR) / "levels" / name;
}

}  // namespace levels
