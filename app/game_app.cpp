#include "game_app.h"

#include <csignal>
#include <fstream>
#include <iostream>

#include "game_verbs.h"
#include "systems.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/sqlite_store.h"
#include "platform/ui/ui_system.h"
#include "scenes/scenes.h"

using namespace sp;

namespace {

volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

constexpr float kHeadlessFrame = 1.0f / 60.0f;

int runScript(Engine& engine, const Options& o) {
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
  AutomationDriver driver(engine, std::cout, hooks);
  registerGameVerbs(driver, engine, o);
  return driver.run(*in, std::cerr);
}

void runHeadless(Engine& engine, const Options& o) {
  for (long frame = 0; !engine.app().quitRequested() && !gStop; ++frame) {
    if (o.frames && frame >= *o.frames) break;
    engine.step(kHeadlessFrame);
  }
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
  installSystems(engine, {o.headless || !o.script.empty(), nullptr});
  scenes::registerScenes(engine);

  const std::string start = o.startScene.empty() ? scenes::kSplash : o.startScene;
  if (!engine.hasScene(start)) {
    std::cerr << "skypark: unknown scene " << start << "\n";
    return 2;
  }
  engine.loadSceneNow(start);

  int status = 0;
  if (!o.script.empty())
    status = runScript(engine, o);
  else
    runHeadless(engine, o);
  engine.flushPrefs();
  return status;
}
