/*
 * Lets an automation script switch the autopilot on or off and read how the drive is going. The
 * verb and the printer each search the engine for an Autopilot when they run, so they may be
 * registered before a level is loaded. Without one the verb fails the script, while the printer
 * just answers that nothing is engaged.
 */
#include "autopilot_verbs.h"

#include <string>

#include "autopilot/autopilot.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"

using nlohmann::json;

void addAutopilotVerbs(sp::AutomationDriver& driver) {
  driver.addVerb("autopilot", [](const json& value) {
    if (!value.is_boolean()) throw sp::ScriptError("autopilot: expects true or false");
    // Looked up rather than taken from the instance, which is set only once the scene's first
    // frame has run.
    Autopilot* pilot = sp::engine().findObjectOfType<Autopilot>();
    if (!pilot) {
      // There may be no active scene either; the message then shows an empty name.
      const sp::Scene* scene = sp::engine().activeScene();
      throw sp::ScriptError("autopilot: no level run to drive in scene \"" + (scene ? scene->name() : std::string()) + "\"");
    }
    if (value.get<bool>())
      pilot->engage();
    else
      pilot->disengage();
  });
  driver.addPrinter("autopilot", [] {
    const Autopilot* pilot = sp::engine().findObjectOfType<Autopilot>();
    if (!pilot) return json{{"engaged", false}};
    json out{{"engaged", pilot->engaged()}};
    // The keys phase, progress and route are left out while the autopilot has no driver.
    if (const AutopilotDriver* d = pilot->driver()) {
      out["phase"] = std::string(AutopilotDriver::phaseName(d->phase()));
      out["progress"] = d->progress();
      out["route"] = d->route().length();
    }
    if (const auto* car = sp::vehicle::Vehicles::playerVehicle()) {
      const sp::Vec3 p = car->transform().position();
      out["position"] = {p.x, p.y, p.z};
      out["kmh"] = car->speedKmh();
      // The y part of the car's up vector: 1 on level wheels, 0 on its side, -1 on its roof.
      out["upright"] = car->transform().up().y;
    }
    return out;
  });
}
