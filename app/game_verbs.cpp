/*
 * Gathers the verbs and printers of the ads, services, autopilot, driving and promotions onto one
 * driver, and adds a printer for the quality level. The printer holds a reference to the engine,
 * which must outlive the driver's use of it.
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
#include "platform/render/render_system.h"

void registerGameVerbs(sp::AutomationDriver& driver, sp::Engine& engine) {
  addAdVerbs(driver, engine);
  addServiceVerbs(driver, engine);
  addAutopilotVerbs(driver);
  addDriveVerbs(driver);
  addPromotionPrinter(driver);
  driver.addPrinter("quality", [&engine] {
    const int level = sp::currentQualityLevel();
    // Scripted runs draw only on request, at full scale: only a windowed run's frames move it.
    const sp::RenderSystem* render = sp::RenderSystem::of(engine);
    // With no render system yet, the scale prints as 1.0.
    return nlohmann::json{
        {"level", level}, {"name", sp::qualityLevelName(level)}, {"renderScale", render ? render->renderScale() : 1.0f}};
  });
}
