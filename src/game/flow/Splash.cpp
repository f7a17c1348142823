/*
 * Sets the controller type, screen timeout and frame rate, then waits in a coroutine, so frames
 * keep running, before handing over to the loading manager's ungated load.
 */
#include "game/flow/Splash.h"

#include "game/common/scene_names.h"
#include "game/flow/LoadingManager.h"
#include "platform/vehicle/controller_settings.h"

using namespace sp;
using sp::vehicle::ControllerSettings;
using sp::vehicle::ControllerType;

void Splash::start() { startRoutine(run()); }

Routine Splash::run() {
  Application& app = engine().app();
  // A platform that matches neither test keeps the controller type already configured.
  if (app.platform == Platform::WindowsEditor)
    ControllerSettings::current().controllerType = ControllerType::Keyboard;
  else if (app.isMobile())
    ControllerSettings::current().controllerType = ControllerType::Mobile;
  app.sleepTimeout = Application::kNeverSleep;
  app.targetFrameRate = 60;
  co_await WaitForSeconds{3.5f};
  if (LoadingManager::instance) LoadingManager::instance->LoadLevelSplash(sceneNames::MainMenu);
}
