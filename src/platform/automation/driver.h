#pragma once
// The automation driver: plays the game from a script of one JSON object per line and prints
// one JSON object per line. docs/automation.md is its reference.
#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace sp {

class Engine;
class Object;

// A script fault (unknown verb, malformed line, missing object, wrong argument): exit status 2.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A failed expectation: exit status 1.
struct ExpectationFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class AutomationDriver {
 public:
  // Services that live above the core; each has a plain fallback when unset.
  struct Hooks {
    // Taps an element through the interface's hit test; returns whether it reacted.
    std::function<bool(Object&)> tap;
    std::function<void(const std::string& file)> screenshot;
    // The process was asked to end (a signal): the script stops as if it had ended there.
    std::function<bool()> stopRequested;
  };
  using Verb = std::function<void(const nlohmann::json& value)>;
  using Printer = std::function<nlohmann::json()>;

  AutomationDriver(Engine& engine, std::ostream& out, Hooks hooks);

  // More verbs and printables, added by the game ("autopilot", "ads").
  void addVerb(std::string name, Verb verb) { verbs_[std::move(name)] = std::move(verb); }
  void addPrinter(std::string name, Printer printer) { printers_[std::move(name)] = std::move(printer); }
  // One line of output (a verb's answer).
  void emit(const nlohmann::json& line);

  // Runs to the end of the script; returns the exit status (0, 1 or 2) and reports on err.
  // A stop request ends it after the current frame with status 0; stopped() then says so.
  int run(std::istream& script, std::ostream& err);
  // The same run a frame at a time, for a loop that draws between frames (the browser's): runs
  // lines until one needs a frame and steps the engine once. False, with status() set, once
  // the run is over.
  bool frame(std::istream& script, std::ostream& err);
  int status() const { return status_; }
  bool stopped() const { return hooks_.stopRequested && hooks_.stopRequested(); }
  // Where the first {"print": "log"} starts (by default, the lines logged after construction).
  void setLogCursor(size_t cursor) { logCursor_ = cursor; }

  // Advances n frames of 1/60 s (before the next line runs).
  void advance(long frames);

 private:
  void execute(const nlohmann::json& line);
  void print(const std::string& what);
  void expect(const nlohmann::json& what);
  void call(const nlohmann::json& line);
  void until(const nlohmann::json& line);
  void tapPath(const std::string& path);
  void clickOperation(const std::string& op);
  void set(const nlohmann::json& values);
  nlohmann::json tree() const;
  nlohmann::json takeLog();
  Object& objectAt(const std::string& path) const;
  bool stopping() const;
  bool untilFrame();
  bool end(int status);

  struct Until {
    nlohmann::json what;
    double timeout;
    long limit;  // frames
    long frame;
  };

  Engine& engine_;
  std::ostream& out_;
  Hooks hooks_;
  std::map<std::string, Verb> verbs_;
  std::map<std::string, Printer> printers_;
  size_t logCursor_ = 0;
  size_t toastCursor_ = 0;
  long lineNumber_ = 0;
  long framesLeft_ = 0;
  std::optional<std::string> releaseKey_;  // after the frame of a {"key": ...}
  std::optional<Until> until_;
  bool over_ = false;
  int status_ = 0;
};

}  // namespace sp
