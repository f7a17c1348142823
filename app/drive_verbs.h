#pragma once
// The driver's view of a drive: {"print": "hud"} and {"print": "sounds"}, and a mouse that
// presses, drags and releases on-screen controls as a player's would ("mousedown",
// "mousemove", "mouseup").
namespace sp {
class AutomationDriver;
}

void addDriveVerbs(sp::AutomationDriver& driver);
