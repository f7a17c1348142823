#include "game_app.h"

#include <csignal>
#include <fstream>
#include <iostream>

#include "ad_services.h"
#include "display.h"
#include "game_verbs.h"
#include "systems.h"
#include "autopilot/autopilot.h"
#include "flow/pref_keys.h"
#include "flow/scene_names.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/sqlite_store.h"
#include "platform/render/gl/gl_window.h"
#include "platform/render/quality.h"
#include "promotion/promo_handler.h"
#include "platform/ui/ui_system.h"
#include "scenes/scenes.h"

using namespace sp;

namespace {

volatile int gStop = 0;  // set from the signal handler
void onSignal(int) { gStop = 1; }

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int runScript(Engine& engine, Display& display, const Options& o) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (o.script != "-") {
    file.open(o.script);
    if (!file) {
      std::cerr << "skypark: cannot open script " << o.script << "\n";
      return 2;
    }
    in = &file;
  }
  AutomationDriver::Hooks hooks;
  if (UiSystem* ui = UiSystem::of(engine)) hooks.tap = [ui](Object& o) { return ui->tap(o); };
  hooks.screenshot = [&display](const std::string& file) {
    try {
      display.screenshot(file);
    } catch (const std::exception& e) {
      throw ScriptError(std::string("screenshot: ") + e.what());
    }
  };
  AutomationDriver driver(engine, std::cout, hooks);
  registerGameVerbs(driver, engine);
  return driver.run(*in, std::cerr);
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

}  // namespace

int runGame(const Options& o) {
  std::signal(SIGTERM, onSignal);
  std::signal(SIGINT, onSignal);

  Platform platform;
  if (!parsePlatform(o.platform, platform)) {
    std::cerr << "skypark: unknown platform " << o.platform << "\n";
    return 2;
  }
  auto dataDir = std::make_unique<DataDir>(o.dataDir.empty() ? DataDir::defaultRoot() : std::filesystem::path(o.dataDir));
  // Script runs keep standard output for the driver's JSON; the log still goes to the file.
  Log::setEchoToStderr(o.script.empty() || o.verbose);
  Log::attachFile(dataDir->pathOf("skypark.log"));

  Engine engine({platform, o.seed, o.offline});
  engine.setPrefs(std::make_unique<SqlitePrefStore>(dataDir->root()));
  engine.setDataDir(std::move(dataDir));
  // The engine keeps its quality level between runs: the settings panel is not the only way in.
  setQualityLevel(engine.prefs().getInt(keys::Graphics, 0));
  installSystems(engine, {o.headless || !o.script.empty()});
  installAdServices(engine, o);
  Autopilot::engageOnStart = o.autopilot;
  promo::setPromoBase(o.promoBase);
  scenes::registerScenes(engine);

  const std::string start = o.startScene.empty() ? sceneNames::Splash : o.startScene;
  if (!engine.hasScene(start)) {
    std::cerr << "skypark: unknown scene " << start << "\n";
    return 2;
  }
  engine.loadSceneNow(start);

  WindowSize size;
  if (!parseWindowSize(o.window, size)) {
    std::cerr << "skypark: --window wants WIDTHxHEIGHT, e.g. 1280x720\n";
    return 2;
  }
  Display display(engine, size);
  int status = 0;
  try {
    if (!o.script.empty()) {
      status = runScript(engine, display, o);
    } else if (o.headless) {
      runHeadless(engine, o);
    } else {
      engine.app().setUrlOpener(openWithSystem);
      display.run(o.frames ? *o.frames : -1, gStop);
    }
    if (!o.screenshot.empty()) display.screenshot(o.screenshot);
  } catch (const std::exception& e) {
    std::cerr << "skypark: " << e.what() << "\n";
    status = 1;
  }
  engine.flushPrefs();
  return status;
}
