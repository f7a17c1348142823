/*
 * Reads a script line by line, runs each line as one action on the engine and steps the engine in
 * fixed frames between lines. The built-in verbs do not step it themselves: they queue frames in
 * framesLeft_ or a condition in until_, and frame() works these off before it reads the next line.
 * Faults and failed expectations travel as exceptions up to frame(), which reports them with the
 * line number and sets the exit status. Two cursors remember how much of the log and the toasts
 * has been used, so the order of print and expect lines matters.
 */
#include "platform/automation/driver.h"

#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>

#include "platform/automation/tree_json.h"
#include "platform/core/engine.h"
#include "platform/core/json_parse.h"
#include "platform/core/log.h"
#include "platform/input/sdl_input.h"
#include "platform/core/operations.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/toast.h"
#include "platform/ui/widgets.h"

using nlohmann::json;

namespace sp {
namespace {

// Both places that step the engine pass this length, so game time follows the script and not the
// clock.
constexpr float kFrame = 1.0f / 60.0f;
// The longest wait, until or frame count a line may ask for (11.5 days of play).
constexpr double kMaxSeconds = 1e6;

// Integers are tested before numbers in general, because is_number() holds for them too: 3 arrives
// as an int, 3.0 as a double. Null, arrays and objects are refused.
Arg toArg(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return v.get<std::string>();
  throw ScriptError("arguments must be numbers, strings or booleans");
}

std::string str(const json& v, const char* what) {
  if (!v.is_string()) throw ScriptError(std::string(what) + " must be a string");
  return v.get<std::string>();
}

std::string keyName(const json& v, const char* what) {
  std::string k = str(v, what);
  if (!isKeyName(k)) throw ScriptError(std::string(what) + ": unknown key '" + k + "' (keys use SDL's names: Escape, Up, Space, A)");
  return k;
}

// The focused button's path, or null.
json focusPath(Engine& engine) {
  // A missing focus system and one with nothing focused both give null, so a script cannot tell
  // them apart.
  FocusSystem* focus = FocusSystem::of(engine);
  Button* b = focus ? focus->focused(engine) : nullptr;
  return b ? json(b->object().path()) : json(nullptr);
}

}  // namespace

// The cursors start at the present totals, so log lines and toasts from before construction cannot
// satisfy an expectation.
AutomationDriver::AutomationDriver(Engine& engine, std::ostream& out, Hooks hooks)
    : engine_(engine), out_(out), hooks_(std::move(hooks)), logCursor_(Log::total()),
      toastCursor_(Toast::all().size()) {}

// Either the game's own quit or the outside request ends the script. untilFrame() also asks the
// hook alone, as it treats the two differently.
bool AutomationDriver::stopping() const {
  return engine_.app().quitRequested() || (hooks_.stopRequested && hooks_.stopRequested());
}

// Adds to the queue, so a verb that calls this twice gets the sum.
void AutomationDriver::advance(long frames) { framesLeft_ += frames; }

int AutomationDriver::run(std::istream& script, std::ostream& err) {
  while (frame(script, err)) {
  }
  return status_;
}

bool AutomationDriver::frame(std::istream& script, std::ostream& err) {
  if (over_) return false;
  try {
    // Goes round until something costs a frame, then returns true after exactly one step. Lines
    // that need no frame run one after another within the same call.
    for (;;) {
      if (until_) {
        // False means the condition is settled and until_ is empty, so the next round goes on to
        // the script.
        if (untilFrame()) return true;
        continue;
      }
      if (framesLeft_ > 0 && !stopping()) {
        --framesLeft_;
        engine_.step(kFrame);
        return true;
      }
      // Drops frames still queued when a stop cut the wait short.
      framesLeft_ = 0;
      // The queue is empty here, so the frame of a "key" line has been stepped with the key down.
      // Releasing before the next line is read keeps the key from leaking into it.
      if (releaseKey_) {
        engine_.input().releaseKey(*releaseKey_);
        releaseKey_.reset();
      }
      // Reading may block, so a program that waits for the answers before sending its next line
      // must get them first.
      if (lineNumber_ > 0) out_.flush();
      if (stopping()) return end(0);
      std::string line;
      if (!std::getline(script, line)) {
        // A read that failed (out of memory, a directory, an I/O error) is not the script's end.
        if (script.bad()) {
          // lineNumber_ counts lines already read, so the one that failed is the next.
          err << "script line " << lineNumber_ + 1 << ": cannot read the script\n";
          return end(2);
        }
        return end(0);
      }
      // A stop request that ends the wait for a line leaves what had come of it unrun.
      if (stopping()) return end(0);
      // Counted before the blank test, so that reported numbers match the script's own lines.
      ++lineNumber_;
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      json parsed;
      try {
        parsed = parseJson(line);
      } catch (const JsonParseError& e) {
        throw ScriptError(std::string("malformed JSON: ") + e.what());
      }
      // Two keys are allowed in these two pairs alone: {"call": ..., "args": ...} passes, {"wait":
      // 1, "frames": 2} is refused.
      const bool withExtra = parsed.is_object() && parsed.size() == 2 &&
                             ((parsed.contains("call") && parsed.contains("args")) ||
                              (parsed.contains("until") && parsed.contains("timeout")));
      if (!parsed.is_object() || (parsed.size() != 1 && !withExtra))
        throw ScriptError("each line must be a JSON object with one verb");
      execute(parsed);
    }
  } catch (const ScriptError& e) {
    err << "script line " << lineNumber_ << ": " << e.what() << "\n";
    return end(2);
  } catch (const ExpectationFailed& e) {
    err << "script line " << lineNumber_ << ": expectation failed: " << e.what() << "\n";
    return end(1);
  } catch (const json::exception& e) {
    // Reached when a value has the wrong JSON type for a direct read, such as a string given for
    // timescale.
    err << "script line " << lineNumber_ << ": " << e.what() << "\n";
    return end(2);
  }
}

// Returns false so that frame() can end with it directly; over_ makes later calls of frame()
// return at once.
bool AutomationDriver::end(int status) {
  over_ = true;
  status_ = status;
  return false;
}

void AutomationDriver::execute(const json& line) {
  // These two are looked up by name because they may carry a second key. Keys are sorted, so
  // begin() on a call with args would give "args" as the verb.
  if (line.contains("call")) return call(line);
  if (line.contains("until")) return until(line);
  const std::string verb = line.begin().key();
  const json& value = line.begin().value();
  if (verb == "wait") {
    // The range is negated as a whole so that a NaN would be refused too.
    if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= kMaxSeconds))
      throw ScriptError("wait needs a number of seconds from 0 to 1000000");
    // Rounds to the nearest frame: 0.5 s is 30 frames, and 0.008 s is 0.48, so none.
    advance(std::lround(value.get<double>() * 60.0));
  } else if (verb == "frames") {
    // A parsed whole number is unsigned unless it has a minus sign, so this test refuses -1 as
    // well as 30.0.
    const bool inRange = value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(kMaxSeconds * 60.0);
    if (!inRange) throw ScriptError("frames needs a whole number from 0 to 60000000");
    advance(value.get<long>());
  } else if (verb == "tap") {
    tapPath(str(value, "tap"));
  } else if (verb == "click") {
    clickOperation(str(value, "click"));
  } else if (verb == "key") {
    const std::string k = keyName(value, "key");
    engine_.input().pressKey(k);
    advance(1);
    // Only noted here; frame() lets go of the key once the queued frame has been stepped.
    releaseKey_ = k;
  } else if (verb == "keydown") {
    engine_.input().pressKey(keyName(value, "keydown"));
  } else if (verb == "keyup") {
    engine_.input().releaseKey(keyName(value, "keyup"));
  } else if (verb == "set") {
    set(value);
  } else if (verb == "print") {
    print(str(value, "print"));
  } else if (verb == "expect") {
    expect(value);
  } else if (verb == "screenshot") {
    if (!hooks_.screenshot) throw ScriptError("screenshots need a renderer (run with a window or offscreen)");
    hooks_.screenshot(str(value, "screenshot"));
  } else if (auto it = verbs_.find(verb); it != verbs_.end()) {
    // Added verbs come last, so one registered under a built-in name is not reached.
    it->second(value);
  } else {
    throw ScriptError("unknown verb '" + verb + "'");
  }
}

// {"call": "Type.Op", "args": [...]}: the operation on the live component of that type, the
// same route a button's click takes.
void AutomationDriver::call(const json& line) {
  const std::string name = str(line["call"], "call");
  const size_t dot = name.find('.');
  // Splits at the first dot and needs text on both sides: "Car.Start" gives "Car" and "Start",
  // while ".Start" and "Car." are refused.
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
    throw ScriptError("call needs \"Type.Operation\"");
  const std::string type = name.substr(0, dot), op = name.substr(dot + 1);
  Args args;
  if (line.contains("args")) {
    if (!line["args"].is_array()) throw ScriptError("args must be an array");
    for (const json& a : line["args"]) args.push_back(toArg(a));
  }
  // Checked before the component, so a misspelt operation is reported as such even when no
  // component of the type is live.
  if (!Operations::find(type, op)) throw ScriptError("unknown operation " + name);
  Component* target = engine_.findComponent(type);
  if (!target) throw ScriptError("no live " + type + " in the loaded scenes");
  try {
    Operations::call(*target, op, args);
  } catch (const OperationError& e) {
    // Becomes a ScriptError so that frame() reports it with the line number and status 2.
    throw ScriptError(name + ": " + e.what());
  }
}

// {"until": {<expectation>}, "timeout": 60}: frames until the expectation holds; a failed
// expectation after timeout seconds (default 60).
void AutomationDriver::until(const json& line) {
  if (line.contains("timeout") && !line["timeout"].is_number())
    throw ScriptError("until: timeout must be a number of seconds");
  const double timeout = line.value("timeout", 60.0);
  if (!(timeout >= 0.0 && timeout <= kMaxSeconds)) throw ScriptError("until: timeout must be from 0 to 1000000 seconds");
  // The limit is kept in frames: the default 60 s gives 3,600. A timeout of 0 gives limit 0, so
  // the expectation is tested once and no frame is stepped.
  until_ = Until{line["until"], timeout, std::lround(timeout * 60.0), 0};
}

// One frame of a pending until: false once it is settled (held, or the run ends here), true
// when a frame was stepped; throws when it failed.
bool AutomationDriver::untilFrame() {
  try {
    // Tested before stepping, so a condition that already holds costs no frame. Only
    // ExpectationFailed is caught: a ScriptError from a badly formed expectation ends the run at
    // once instead of being retried until the timeout.
    expect(until_->what);
    until_.reset();
    return false;
  } catch (const ExpectationFailed& e) {
    if (hooks_.stopRequested && hooks_.stopRequested()) {  // the run ends here, not a failure
      until_.reset();
      return false;
    }
    // With a limit of 60 there are up to 61 tests around 60 steps. A quit by the game also lands
    // here, and counts as a failure because no more frames will come.
    if (until_->frame >= until_->limit || stopping()) {
      // Read before the reset, which destroys the value.
      const double timeout = until_->timeout;
      until_.reset();
      throw ExpectationFailed(std::string(e.what()) + " after " + std::to_string(timeout) + " s");
    }
  }
  ++until_->frame;
  engine_.step(kFrame);
  return true;
}

// Turns a missing object into a script fault. The "active" expectation calls findObject itself,
// because absence is a valid answer there.
Object& AutomationDriver::objectAt(const std::string& path) const {
  Object* o = engine_.findObject(path);
  if (!o) throw ScriptError("no active object at '" + path + "'");
  return *o;
}

// The hook gets the object exactly as named. The fallback searches parents for a button, so the
// path may name a label inside one.
void AutomationDriver::tapPath(const std::string& path) {
  Object& o = objectAt(path);
  if (hooks_.tap) {
    hooks_.tap(o);
    return;
  }
  // Without an interface system, a tap reaches an active, interactable button directly.
  if (auto* b = o.getComponentInParent<Button>(); b && b->interactable && b->enabled() && b->object().activeInHierarchy()) b->click();
}

void AutomationDriver::clickOperation(const std::string& op) {
  std::vector<Button*> matches;
  for (Button* b : engine_.findObjectsOfType<Button>()) {
    // A button shown this frame counts, as a player sees it, before the engine creates it next frame.
    if (!b->enabled() || !b->object().activeInHierarchy()) continue;
    for (const ClickAction& a : b->onClick)
      if (a.operation == op) {
        matches.push_back(b);
        // A button that binds the operation twice is still one match.
        break;
      }
  }
  if (matches.empty()) throw ScriptError("no active button runs " + op);
  // Several matches are refused rather than taking the first, since the script would not say which
  // button it meant.
  if (matches.size() > 1) throw ScriptError(std::to_string(matches.size()) + " active buttons run " + op);
  if (hooks_.tap)
    hooks_.tap(matches.front()->object());
  else if (matches.front()->interactable)
    matches.front()->click();
}

void AutomationDriver::set(const json& values) {
  if (!values.is_object()) throw ScriptError("set needs an object of keys");
  // Entries are stored one by one in key order, so those before a refused entry stay set: {"a": 1,
  // "b": true} stores a and then throws.
  for (const auto& [key, v] : values.items()) {
    // Holds for signed and unsigned values, which are then range-checked apart. Read as signed,
    // 18446744073709551615 would turn into -1 and seem to fit.
    if (v.is_number_integer()) {
      // Keys hold 32-bit integers; a larger number is refused rather than wrapped.
      const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                                               : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
      if (!fits) throw ScriptError("set: '" + key + "' must be from -2147483648 to 2147483647");
      engine_.prefs().setInt(key, static_cast<int32_t>(v.get<int64_t>()));
    } else if (v.is_string())
      engine_.prefs().setString(key, v.get<std::string>());
    else
      throw ScriptError("set: '" + key + "' must be an integer or a string");
  }
}

json AutomationDriver::takeLog() {
  json lines = json::array();
  for (const LogLine& l : Log::since(logCursor_)) lines.push_back({{"level", logLevelName(l.level)}, {"text", l.text}});
  // Moves past what was just returned, so the next print starts with newer lines. Expecting a log
  // line reads from the same cursor without moving it, so several expectations can match one line.
  logCursor_ = Log::total();
  return lines;
}

void AutomationDriver::print(const std::string& what) {
  json out;
  if (what == "scene") {
    // Without an active scene the name is an empty string, here and in expect().
    out["scene"] = engine_.activeScene() ? engine_.activeScene()->name() : "";
  } else if (what == "prefs") {
    json prefs = json::object();
    // The type is written beside the value, so integers and strings stay apart for the reader.
    for (const auto& [k, v] : engine_.prefs().snapshot()) {
      if (const auto* i = std::get_if<int32_t>(&v))
        prefs[k] = {{"type", "int"}, {"value", *i}};
      else
        prefs[k] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
    }
    out["prefs"] = prefs;
  } else if (what == "tree") {
    out["tree"] = tree();
  } else if (what == "timescale") {
    out["timescale"] = engine_.time().timeScale;
  } else if (what == "log") {
    out["log"] = takeLog();
  } else if (what == "toasts") {
    json t = json::array();
    // Lists all toasts and leaves toastCursor_ alone, so printing them does not affect later
    // expectations.
    for (const ToastMessage& m : Toast::all()) t.push_back(m.text);
    out["toasts"] = t;
  } else if (what == "urls") {
    out["urls"] = engine_.app().openedUrls();
  } else if (what == "focus") {
    out["focus"] = focusPath(engine_);
  } else if (auto it = printers_.find(what); it != printers_.end()) {
    // Printers are tried after the built-in names, and the result goes out under the name that was
    // asked for.
    out[what] = it->second();
  } else {
    throw ScriptError("cannot print '" + what + "'");
  }
  emit(out);
}

// dump() without an indent stays on one line, as line breaks inside strings are escaped. Flushing
// is left to frame().
void AutomationDriver::emit(const json& line) { out_ << line.dump() << "\n"; }

// Gives one entry per loaded scene, not just the active one, with its root objects and what hangs
// below them.
json AutomationDriver::tree() const {
  json scenes = json::array();
  for (Scene* s : engine_.loadedScenes()) {
    json objects = json::array();
    for (const auto& r : s->roots()) objects.push_back(objectJson(*r));
    scenes.push_back({{"scene", s->name()}, {"objects", objects}});
  }
  return scenes;
}

// The first known key in this chain decides what is tested. A wrong state throws
// ExpectationFailed, which an until retries; a wrongly put question throws ScriptError, which ends
// the run.
void AutomationDriver::expect(const json& what) {
  if (!what.is_object()) throw ScriptError("expect needs an object");
  if (what.contains("scene")) {
    const std::string want = str(what["scene"], "scene");
    const std::string have = engine_.activeScene() ? engine_.activeScene()->name() : "";
    if (want != have) throw ExpectationFailed("scene is \"" + have + "\", expected \"" + want + "\"");
  } else if (what.contains("pref")) {
    const std::string key = str(what["pref"], "pref");
    if (!what.contains("is")) throw ScriptError("expect pref needs \"is\"");
    const json& want = what["is"];
    // The type of "is" chooses the getter, so 1 and "1" are different expectations.
    if (want.is_number_integer()) {
      const int have = engine_.prefs().getInt(key);
      if (have != want.get<int>())
        throw ExpectationFailed("\"" + key + "\" is " + std::to_string(have) + ", expected " + want.dump());
    } else if (want.is_string()) {
      const std::string have = engine_.prefs().getString(key);
      if (have != want.get<std::string>())
        throw ExpectationFailed("\"" + key + "\" is \"" + have + "\", expected " + want.dump());
    } else {
      throw ScriptError("expect pref: \"is\" must be an integer or a string");
    }
  } else if (what.contains("log")) {
    const std::string text = str(what["log"], "log");
    bool found = false;
    // Part of a line is enough here, whereas a toast must match in full.
    for (const LogLine& l : Log::since(logCursor_))
      if (l.text.find(text) != std::string::npos) found = true;
    if (!found) throw ExpectationFailed("no log line since the last print contains \"" + text + "\"");
  } else if (what.contains("toast")) {
    const std::string text = str(what["toast"], "toast");
    bool found = false;
    const auto& all = Toast::all();
    // The min covers a list that is now shorter than the cursor: with cursor 5 and 3 toasts the
    // search starts at 3 and finds nothing.
    for (size_t i = std::min(toastCursor_, all.size()); i < all.size() && !found; ++i) found = all[i].text == text;
    if (!found) throw ExpectationFailed("no toast \"" + text + "\"");
    // Moves past all toasts so far, not just the match: if A and B are both showing, expecting A
    // uses up B as well. A failed search leaves the cursor alone, so an until can try again.
    toastCursor_ = all.size();
  } else if (what.contains("active")) {
    const std::string path = str(what["active"], "active");
    // Without "is" the object is expected to be active; {"active": path, "is": false} asks for the
    // opposite.
    const bool want = what.value("is", true);
    const bool have = engine_.findObject(path) != nullptr;
    if (have != want) throw ExpectationFailed("\"" + path + "\" is " + (have ? "active" : "not active"));
  } else if (what.contains("text")) {
    const std::string path = str(what["text"], "text");
    // A missing object is a script fault and not a failed expectation, so an until on text does
    // not wait for the object to appear.
    Text* t = objectAt(path).getComponent<Text>();
    if (!t) throw ScriptError("'" + path + "' has no text");
    // A missing "is" becomes null, which str() refuses with a clear message.
    const std::string want = str(what.value("is", json()), "is");
    if (t->text != want) throw ExpectationFailed("\"" + path + "\" reads \"" + t->text + "\", expected \"" + want + "\"");
  } else if (what.contains("focus")) {
    const json& want = what["focus"];
    if (!want.is_null() && !want.is_string()) throw ScriptError("expect focus: a path or null");
    const json have = focusPath(engine_);
    // Compared as JSON, so null matches a focus that is nowhere.
    if (have != want) throw ExpectationFailed("the focus is on " + have.dump() + ", expected " + want.dump());
  } else if (what.contains("timescale")) {
    const double want = what["timescale"].get<double>();
    // The tolerance absorbs rounding, as a scale such as 0.1 has no exact binary form.
    if (std::abs(engine_.time().timeScale - want) > 1e-6)
      throw ExpectationFailed("time scale is " + std::to_string(engine_.time().timeScale));
  } else if (what.contains("url")) {
    const std::string want = str(what["url"], "url");
    const auto& urls = engine_.app().openedUrls();
    // Searches all recorded URLs without a cursor, so one opened long before still counts.
    if (std::find(urls.begin(), urls.end(), want) == urls.end()) throw ExpectationFailed("URL not opened: " + want);
  } else {
    throw ScriptError("unknown expectation " + what.dump());
  }
}

}  // namespace sp
