#include "options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <vector>

std::optional<int> parseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Skypark: a 3D stunt-driving and parking game."};
  cli.add_flag("--headless", out.headless, "Run without a window, with a fixed frame of 1/60 s");
  auto* dataDir = cli.add_option("--data-dir", out.dataDir, "Persistent data directory (default: $XDG_DATA_HOME/skypark)");
  cli.add_option("--platform", out.platform, "Platform to behave as")
      ->check(CLI::IsMember({"desktop", "android", "iphone", "windows-editor"}));
  cli.add_option("--seed", out.seed, "Seed of the engine's random generator (default 1)");
  cli.add_flag("--offline", out.offline, "Report no network reachability: every HTTP request fails at once");
  cli.add_option("--promo-base", out.promoBase,
                 "Fetch the promotion descriptors from this URL (http or https), joined with more-apps.json, "
                 "native-ads.json, self-promo.json, video-promo.json and fullscreen-promo.json "
                 "(default: the scenes' own addresses, http://127.0.0.1:8765/...)")
      ->check([](const std::string& v) {
        return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0 ? std::string() : "must be an http or https URL";
      });
  cli.add_option("--script", out.script, "Play from an automation script (one JSON object per line; - for stdin)");
  cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame on exit (drawn offscreen when headless)");
  cli.add_option("--window", out.window, "Window (and screenshot) size, WIDTHxHEIGHT from 320x240 to 7680x4320 (default 1280x720)");
  // An ES build has ES alone; the desktop build tries the phones' and the web's path with es.
  std::vector<std::string> apis{"es"};
  if (sp::kBuildGlApi == sp::GlApi::Desktop) apis.insert(apis.begin(), "desktop");
  std::string gl = sp::glApiName(sp::kBuildGlApi);
  cli.add_option("--gl", gl,
                 "Graphics context: desktop (OpenGL 3.3 core) or es (OpenGL ES 3.0, as phones and browsers have it)")
      ->check(CLI::IsMember(apis))
      ->capture_default_str();
  cli.add_option("--frame-budget", out.frameBudgetMs,
                 "In a window, the frame time in ms that the 3D scene's resolution is lowered to hold (down to half "
                 "the window's per axis; the interface stays sharp) (default: the display's refresh interval, 16.7 "
                 "at 60 Hz)")
      ->check(CLI::Range(1.0, 1000.0));
  cli.add_option("--scene", out.startScene, "Start in this scene instead of the splash (for development)");
  // One value per --remote, so that the options after it stay options.
  cli.add_option("--remote", out.remote, "Remote setting KEY=VALUE (integer); may repeat")
      ->allow_extra_args(false)
      ->check(CLI::Validator(
          [](const std::string& v) {
            const size_t eq = v.find('=');
            return eq == std::string::npos || eq == 0 || v[0] == '-' ? "expected KEY=VALUE, got \"" + v + "\"" : std::string();
          },
          "KEY=VALUE"));
  cli.add_flag("--autopilot", out.autopilot, "Let the autopilot drive every level run");
  cli.add_flag("--verbose", out.verbose, "Echo the log to standard error in script mode too");
  cli.add_flag("--memory-only", out.memoryOnly,
               "Read the saved progress but never save: runs beside another copy of the game on the same data directory");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  out.gl = gl == "es" ? sp::GlApi::Es : sp::GlApi::Desktop;
  if (dataDir->count() > 0 && out.dataDir.empty()) {
    std::cerr << "skypark: --data-dir needs a directory\n";
    return 2;
  }
  return std::nullopt;
}
