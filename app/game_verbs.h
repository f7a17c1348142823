#pragma once
// The game's own automation verbs and printables, beside the driver's built-in ones.
namespace sp {
class AutomationDriver;
class Engine;
}  // namespace sp

void registerGameVerbs(sp::AutomationDriver& driver, sp::Engine& engine);
