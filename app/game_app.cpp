#include "game_app.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <iostream>

#include "ad_services.h"
#include "autopilot/autopilot.h"
#include "display.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "game/promotion/promo_handler.h"
#include "game_services.h"
#include "game_verbs.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/dir_lock.h"
#include "platform/files/persist.h"
#include "platform/prefs/sqlite_store.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/quality.h"
#include "platform/ui/ui_system.h"
#include "scenes/scenes.h"
#include "script_input.h"
#include "systems.h"

using namespace sp;

namespace {

volatile std::sig_atomic_t gStop = 0;  // the signal that asked to stop, set from the handler
int gStopPipe[2] = {-1, -1};            // and a byte written here wakes whatever waits for input
void onSignal(int signal) {
  gStop = signal;
  const int saved = errno;
  [[maybe_unused]] const ssize_t wrote = ::write(gStopPipe[1], "!", 1);
  errno = saved;
}

void catchStopSignals() {
  if (::pipe2(gStopPipe, O_CLOEXEC | O_NONBLOCK) != 0) Log::warning("No stop pipe: a signal waits for the next script line");
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// The script's file descriptor (standard input for "-"), or -1 after saying why.
int openScript(const std::string& script) {
  if (script == "-") return STDIN_FILENO;
  std::error_code ec;
  if (std::filesystem::is_directory(script, ec)) {
    std::cerr << "skypark: cannot open script " << script << ": it is a directory\n";
    return -1;
  }
  const int fd = ::open(script.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::cerr << "skypark: cannot open script " << script << "\n";
  return fd;
}

std::shared_ptr<AutomationDriver> makeDriver(Engine& engine, Display& display, size_t startLog) {
  AutomationDriver::Hooks hooks;
  if (UiSystem* ui = UiSystem::of(engine)) hooks.tap = [ui](Object& o) { return ui->tap(o); };
  hooks.screenshot = [&display](const std::string& file) {
    try {
      display.screenshot(file);
    } catch (const std::exception& e) {
      throw ScriptError(std::string("screenshot: ") + e.what());
    }
  };
  hooks.stopRequested = [] { return gStop != 0; };
  auto driver = std::make_shared<AutomationDriver>(engine, std::cout, hooks);
  driver->setLogCursor(startLog);  // the start-up's errors too
  registerGameVerbs(*driver, engine);
  return driver;
}

// The log stays off standard error in script mode (standard output is the driver's), but what
// went wrong while starting is said there once all the same.
void reportStartErrors(size_t startLog) {
  for (const LogLine& l : Log::since(startLog))
    if (l.level == LogLevel::Error) std::cerr << "skypark: " << l.text << "\n";
}

void runHeadless(Engine& engine, const Options& o) {
  for (long frame = 0; !engine.app().quitRequested() && !gStop; ++frame) {
    if (o.frames && frame >= *o.frames) break;
    engine.step(kHeadlessFrame);
  }
}

void openWithSystem(const std::string& url) {
  const std::string why = openInBrowser(url);
  if (!why.empty()) Log::warning("Cannot open " + url + ": " + why);
}

// What a run keeps alive. In the browser the frames go on after runGame has returned
// (platform/render/frame_loop.h), so the run is then kept for the page's life.
struct Run {
  Options o;
  std::optional<DirLock> lock;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Display> display;
  int scriptFd = -1;
  std::unique_ptr<ScriptInput> scriptInput;
  std::unique_ptr<std::istream> scriptStream;
  int status = 0;

  ~Run() {
    if (scriptFd > STDIN_FILENO) ::close(scriptFd);
  }

  // However the run ended (window closed, quit, SIGTERM, end of the script or of --frames).
  int end(bool ran = true) {
    try {
      if (ran && !o.screenshot.empty()) display->screenshot(o.screenshot);
    } catch (const std::exception& e) {
      std::cerr << "skypark: " << e.what() << "\n";
      status = 1;
    }
    engine->quitApplication();
    engine->flushPrefs();
    if (gStop) {
      std::cerr << "skypark: stopped by signal " << gStop << "\n";
      if (status == 0) status = 128 + gStop;
    }
    return status;
  }
};

}  // namespace

int runGame(const Options& options) {
  auto run = std::make_unique<Run>();
  run->o = options;
  const Options& o = run->o;
  catchStopSignals();
  const size_t startLog = Log::total();

  const std::filesystem::path root = o.dataDir.empty() ? DataDir::defaultRoot() : std::filesystem::path(o.dataDir);
  // A memory-only copy writes nothing there: its services' files stay private to it.
  auto dataDir = o.memoryOnly ? DataDir::readOnly(root) : std::make_unique<DataDir>(root);
  // One game per data directory: a second copy would overwrite the first one's progress.
  std::optional<DirLock>& lock = run->lock;
  if (!o.memoryOnly) {
    lock.emplace(dataDir->root());
    if (lock->state() == DirLock::State::Busy) {
      std::cerr << "skypark: another copy of the game is using " << dataDir->root().string()
                << "; close it first, or run this one with --memory-only\n";
      return 1;
    }
  }
  // Script runs keep standard output for the driver's JSON; the log still goes to the file.
  // A terminal hears of warnings and errors only: the file keeps the rest.
  const bool echo = o.script.empty() || o.verbose;
  Log::setEchoToStderr(echo);
  Log::setEchoFrom(o.verbose ? LogLevel::Info : LogLevel::Warning);
  if (!o.memoryOnly) Log::attachFile(dataDir->pathOf("skypark.log"));

  run->engine = std::make_unique<Engine>(Engine::Options{o.platform, o.seed, o.offline});
  Engine& engine = *run->engine;
  engine.setPrefs(std::make_unique<SqlitePrefStore>(
      dataDir->root(), o.memoryOnly ? SqlitePrefStore::Mode::ReadOnly : SqlitePrefStore::Mode::ReadWrite));
  engine.setDataDir(std::move(dataDir));
  setPersistFlush([e = &engine] { e->flushPrefs(); });
  // The engine keeps its quality level between runs: the settings panel is not the only way in.
  setQualityLevel(engine.prefs().getInt(keys::Graphics, 0));
  installSystems(engine, {o.headless || !o.script.empty()});
  installAdServices(engine, o);
  installGameServices(engine, o);
  Autopilot::options().engageOnStart = o.autopilot;
  promo::setPromoBase(o.promoBase);
  scenes::registerScenes(engine);

  engine.loadSceneNow(o.startScene.empty() ? sceneNames::Splash : o.startScene);
  if (!echo) reportStartErrors(startLog);

  run->display = std::make_unique<Display>(engine, o.window, o.gl);
  Display& display = *run->display;
  display.setFrameBudget(o.frameBudgetMs);
  Run& r = *run;
  // A windowed run's status, or none while the browser's frames go on: the run is kept then.
  const auto settle = [&run](std::optional<int> status) {
    if (status) return *status;
    static std::unique_ptr<Run> kept;
    kept = std::move(run);
    return 0;
  };
  const long frames = o.frames ? *o.frames : -1;
  try {
    if (!o.script.empty()) {
      r.scriptFd = openScript(o.script);
      if (r.scriptFd < 0) {
        r.status = 2;
        return r.end();
      }
      r.scriptInput = std::make_unique<ScriptInput>(r.scriptFd, gStopPipe[0]);
      r.scriptStream = std::make_unique<std::istream>(r.scriptInput.get());
      std::istream* script = r.scriptStream.get();
      std::shared_ptr<AutomationDriver> driver = makeDriver(engine, display, startLog);
      if (!o.watch) {
        r.status = driver->run(*script, std::cerr);
        return r.end();
      }
      // In a window: the script's frames are drawn, and the player's input stays live.
      return settle(display.run(
          frames, gStop,
          [run = &r, driver](bool failed) {
            run->status = failed ? 1 : driver->status();
            return run->end();
          },
          [driver, script] { return driver->frame(*script, std::cerr); }));
    }
    if (o.headless) {
      runHeadless(engine, o);
      return r.end();
    }
    engine.app().setUrlOpener(openWithSystem);
    return settle(display.run(frames, gStop, [run = &r](bool failed) {
      run->status = failed ? 1 : 0;
      return run->end();
    }));
  } catch (const std::exception& e) {
    std::cerr << "skypark: " << e.what() << "\n";
    r.status = 1;
  }
  return r.end(false);
}
