#pragma once
// The driver's "autopilot" verb and printable.
namespace sp {
class AutomationDriver;
}

// {"autopilot": true} engages the autopilot on the current level run, {"autopilot": false}
// hands the controls back; {"print": "autopilot"} tells whether it drives and how far it got.
void addAutopilotVerbs(sp::AutomationDriver& driver);
