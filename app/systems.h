#pragma once
// The engine systems of the game, with their backends chosen once: headless runs get the null
// backends, a windowed run the SDL and GL ones. Tests install the headless set too.
namespace sp {
class Engine;
}  // namespace sp

struct SystemsConfig {
  bool headless = true;
};

void installSystems(sp::Engine& engine, const SystemsConfig& config);
