/*
 * Lets a script watch a drive and work its on-screen controls. The printers look up the HUD, the
 * player's vehicle and the audio system afresh on each print, so they follow scene changes and
 * print null or an empty list when there is nothing to show. The mouse verbs share the engine's
 * input state: mousedown sets the position and presses, mousemove shifts from wherever the pointer
 * is, and mouseup releases there. Elements are named by path and resolved to window rectangles,
 * with a script error when that fails.
 */
#include "drive_verbs.h"

#include <string>

#include "game/gameplay/DriveHud.h"
#include "game/gameplay/ParkingGuide.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"

using nlohmann::json;

namespace {

// Prints null outside a drive. Within one, "guide" is null both when there is no parking guide and
// when its reading is hidden, so a script can test for one value.
json hud() {
  const DriveHud* drive = sp::engine().findObjectOfType<DriveHud>();
  if (!drive) return nullptr;
  json out{{"kmh", drive->kmh()}, {"progress", drive->progress()}, {"time", drive->runSeconds()}};
  const ParkingGuide* guide = sp::engine().findObjectOfType<ParkingGuide>();
  if (guide && guide->reading().shown)
    out["guide"] = {{"distance", guide->reading().distance},
                    {"angle", guide->reading().angle},
                    {"aligned", guide->reading().aligned}};
  else
    out["guide"] = nullptr;
  return out;
}

// What the player's vehicle was driven with at the last physics step.
json controls() {
  const sp::vehicle::VehicleController* car = sp::vehicle::Vehicles::playerVehicle();
  // No player vehicle prints null, which a script can tell from a vehicle with all inputs at zero.
  if (!car) return nullptr;
  const sp::vehicle::VehicleInputs& in = car->inputs();
  return {{"throttle", in.throttle}, {"brake", in.brake}, {"steer", in.steer}, {"handbrake", in.handbrake}};
}

// An empty list means either no audio system or nothing playing. Volume is what remains after the
// listener's volume is applied; pitch is the effective one for loops only, and one-shots print 1.
json sounds() {
  json out = json::array();
  sp::AudioSystem* audio = sp::AudioSystem::find(sp::engine());
  if (!audio) return out;
  for (const sp::AudioSource* s : audio->playingSources())
    out.push_back({{"clip", s->clip ? s->clip->name : std::string()},
                   {"volume", s->effectiveVolume(audio->listenerVolume())},
                   {"pitch", s->loop ? s->effectivePitch() : 1.0f},
                   {"loop", s->loop}});
  return out;
}

// An active element's rectangle, in window pixels.
sp::Rect rectOf(const std::string& path) {
  sp::Object* o = sp::engine().findObject(path);
  // An inactive object and a misspelt path fail alike here; an object that exists but has no
  // canvas rectangle gets its own message below.
  if (!o) throw sp::ScriptError("no active object at '" + path + "'");
  sp::UiSystem* ui = sp::UiSystem::of(sp::engine());
  const std::optional<sp::Rect> r = ui ? ui->windowRect(*o) : std::nullopt;
  if (!r) throw sp::ScriptError("'" + path + "' is not on a canvas");
  return *r;
}

// A rectangle at x 100 with width 50 gives 125; y works the same way.
sp::Vec2 centreOf(const std::string& path) {
  const sp::Rect r = rectOf(path);
  return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
}

}  // namespace

void addDriveVerbs(sp::AutomationDriver& driver) {
  driver.addPrinter("hud", hud);
  driver.addPrinter("sounds", sounds);
  driver.addPrinter("controls", controls);
  driver.addVerb("mousedown", [](const json& value) {
    if (!value.is_string()) throw sp::ScriptError("mousedown: expects the path of an element");
    sp::Input& in = sp::engine().input();
    // The position must be set before the press, or the press would land wherever the pointer was
    // left.
    in.setMousePosition(centreOf(value.get<std::string>()));
    in.pressMouse(0);
  });
  driver.addVerb("mousemove", [](const json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
      throw sp::ScriptError("mousemove: expects [dx, dy] in window pixels");
    sp::Input& in = sp::engine().input();
    // The offset is relative, so successive moves add up: [10, 0] twice drags 20 pixels to the
    // right of the pressed centre.
    in.setMousePosition(in.mousePosition() + sp::Vec2{value[0].get<float>(), value[1].get<float>()});
  });
  // The argument is ignored: the release happens at the current pointer position, not at an
  // element.
  driver.addVerb("mouseup", [](const json&) { sp::engine().input().releaseMouse(0); });
  // Where a real pointer or finger would press it: {"locate": {"path": ..., "x", "y", "width", "height"}}.
  driver.addVerb("locate", [&driver](const json& value) {
    if (!value.is_string()) throw sp::ScriptError("locate: expects the path of an element");
    const sp::Rect r = rectOf(value.get<std::string>());
    // Only reports the rectangle; the pointer does not move.
    driver.emit({{"locate", {{"path", value}, {"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}}});
  });
}
