#include "autopilot_verbs.h"

#include <string>

#include "gameplay/Autopilot.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"

using nlohmann::json;

void addAutopilotVerbs(sp::AutomationDriver& driver) {
  driver.addVerb("autopilot", [](const json& value) {
    if (!value.is_boolean()) throw sp::ScriptError("autopilot: expects true or false");
    Autopilot* pilot = Autopilot::instance;
    if (!pilot) {
      const sp::Scene* scene = sp::engine().activeScene();
      throw sp::ScriptError("autopilot: no level run to drive in scene \"" + (scene ? scene->name() : std::string()) + "\"");
    }
    if (value.get<bool>())
      pilot->engage();
    else
      pilot->disengage();
  });
  driver.addPrinter("autopilot", [] {
    const Autopilot* pilot = Autopilot::instance;
    if (!pilot) return json{{"engaged", false}};
    json out{{"engaged", pilot->engaged()}};
    if (const AutopilotDriver* d = pilot->driver()) {
      out["phase"] = std::string(AutopilotDriver::phaseName(d->phase()));
      out["progress"] = d->progress();
      out["route"] = d->route().length();
    }
    return out;
  });
}
