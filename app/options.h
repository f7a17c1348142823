#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display.h"
#include "platform/core/application.h"
#include "platform/render/gl/gl_window.h"

struct Options {
  bool headless = false;
  std::string dataDir;
  sp::Platform platform = sp::Platform::Desktop;
  uint32_t seed = 1;
  bool offline = false;
  std::string promoBase;
  std::string script;
  bool watch = false;
  std::optional<long> frames;
  std::string screenshot;
  WindowSize window;
  sp::GlApi gl = sp::kBuildGlApi;
  double frameBudgetMs = 0.0;  // 0: the display's refresh interval
  std::string startScene;
  bool autopilot = false;
  std::vector<std::pair<std::string, int32_t>> remote;
  bool verbose = false;
  bool memoryOnly = false;
};

// The status of a usage error: a bad option or value, said in one line on standard error.
inline constexpr int kUsageError = 2;

// Returns the exit status to stop with (0 for --help), or nullopt to run.
std::optional<int> parseOptions(int argc, char** argv, Options& out);
