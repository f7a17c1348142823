#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/gl/gl_window.h"

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string platform = "desktop";
  uint32_t seed = 1;
  bool offline = false;
  std::string promoBase;
  std::string script;
  std::optional<long> frames;
  std::string screenshot;
  std::string window = "1280x720";
  sp::GlApi gl = sp::kBuildGlApi;
  double frameBudgetMs = 0.0;  // 0: the display's refresh interval
  std::string startScene;
  bool autopilot = false;
  std::vector<std::string> remote;
  bool verbose = false;
  bool memoryOnly = false;
};

// Returns the exit status to stop with (0 for --help), or nullopt to run.
std::optional<int> parseOptions(int argc, char** argv, Options& out);
