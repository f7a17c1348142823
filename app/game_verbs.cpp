/*
 * Gathers the game's verbs and printers from their separate groups onto one driver, and adds a
 * small "quality" printer of its own, which reads the level at each print and so reflects later
 * changes.
 */
#include "game_verbs.h"

#include "ad_services.h"
#include "autopilot_verbs.h"
#include "drive_verbs.h"
#include "game_services.h"
#include "promotion_verbs.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/render/quality.h"

void registerGameVerbs(sp::AutomationDriver& driver, sp::Engine& engine) {
  addAdVerbs(driver, engine);
  addServiceVerbs(driver, engine);
  addAutopilotVerbs(driver);
  addDriveVerbs(driver);
  addPromotionPrinter(driver);
  driver.addPrinter("quality", [] {
    const int level = sp::currentQualityLevel();
    return nlohmann::json{{"level", level}, {"name", sp::qualityLevelName(level)}};
  });
}
