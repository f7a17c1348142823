#pragma once
// The engine systems of the game, with their backends chosen once: headless runs get the null
// backends, a windowed run the SDL and GL ones. Tests install the headless set too.
namespace sp {
class Engine;
}  // namespace sp

// What the player is told when saving starts failing, and when it works again.
inline constexpr const char* kCannotSaveToast = "Your progress cannot be saved: is the disk full?";
inline constexpr const char* kSavedAgainToast = "Your progress is saved again";

struct SystemsConfig {
  bool headless = true;
};

void installSystems(sp::Engine& engine, const SystemsConfig& config);
