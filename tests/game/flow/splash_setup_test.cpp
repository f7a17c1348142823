/*
 * Runs the splash inside the test process, once per platform, stepping the engine by hand at 60
 * frames a second until the menu takes over. The control type is set before the scene loads, so
 * the first step shows whether the splash changed it.
 */
#include "game/common/scene_names.h"
#include "game/flow/LoadingManager.h"
#include "platform/vehicle/controller_settings.h"
#include "support/game_fixture.h"
#include "support/case_name.h"

namespace sp {
namespace {

using vehicle::ControllerSettings;
using vehicle::ControllerType;

struct PlatformCase {
  const char* name;
  Platform platform;
  ControllerType before;
  ControllerType after;
};

class SplashSetup : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(SplashSetup, SetsControlsScreenSleepAndFrameRateThenLoadsTheMenuWithoutTheContinueButton) {
  const PlatformCase c = GetParam();
  Log::setEchoToStderr(false);
  Engine engine({c.platform, 1, false});
  // The settings are shared by the whole process, so each case sets its own starting value rather
  // than inherit the last one's.
  ControllerSettings::current().controllerType = c.before;
  installSystems(engine, {});
  scenes::registerScenes(engine);
  engine.loadSceneNow(sceneNames::Splash);
  engine.step(1.0f / 60.0f);
  EXPECT_EQ(ControllerSettings::current().controllerType, c.after);
  EXPECT_EQ(engine.app().sleepTimeout, Application::kNeverSleep);
  EXPECT_EQ(engine.app().targetFrameRate, 60);
  Object* cont = nullptr;
  for (int i = 0; i < 209; ++i) engine.step(1.0f / 60.0f);  // 3.5 s in all
  EXPECT_EQ(engine.activeScene()->name(), sceneNames::Splash);
  // With 210 steps done, the change must come within ten more. The button is checked before each
  // step, while the splash is still the active scene, and not touched once the menu has replaced
  // it.
  for (int i = 0; i < 10 && engine.activeScene()->name() == sceneNames::Splash; ++i) {
    if (LoadingManager::instance && LoadingManager::instance->LoadButton)
      cont = &LoadingManager::instance->LoadButton->object();
    if (cont) {
      EXPECT_FALSE(cont->activeSelf()) << "a splash load never offers the continue button";
    }
    engine.step(1.0f / 60.0f);
  }
  EXPECT_EQ(engine.activeScene()->name(), sceneNames::MainMenu);
}

// Desktop starts and ends on Mobile: there the splash must leave the choice alone.
INSTANTIATE_TEST_SUITE_P(
    Platforms, SplashSetup,
    ::testing::Values(PlatformCase{"Android", Platform::Android, ControllerType::Keyboard, ControllerType::Mobile},
                      PlatformCase{"IPhone", Platform::IPhone, ControllerType::Keyboard, ControllerType::Mobile},
                      PlatformCase{"WindowsEditor", Platform::WindowsEditor, ControllerType::Mobile, ControllerType::Keyboard},
                      PlatformCase{"Desktop", Platform::Desktop, ControllerType::Mobile, ControllerType::Mobile}), CaseName());

}  // namespace
}  // namespace sp
