#include "game_verbs.h"

#include "ad_services.h"
#include "autopilot_verbs.h"
#include "options.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"

void registerGameVerbs(sp::AutomationDriver& driver, sp::Engine& engine, const Options& options) {
  addAdVerbs(driver, engine);
  addAutopilotVerbs(driver);
  (void)options;
}
