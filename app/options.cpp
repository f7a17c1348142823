/*
 * Turns the command line into Options, or into an exit status when the program should stop there.
 * Flags and plain texts are written straight into Options by CLI11, while numbers, sizes and
 * choices are first read as text into Raw and converted afterwards, so that a bad value gets this
 * program's own one-line message. That message takes its wording from the table of accepted
 * values, which also tells which options need a value. Parsing therefore runs in three steps: a
 * scan for missing values, CLI11's parse, then the conversion.
 */
#include "options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <map>
#include <string>

#include "platform/core/decimal_text.h"
#include "platform/sdk/remote_settings.h"
#include "scenes/scenes.h"

namespace {

// What each option with a value accepts: every usage error about it says so.
const std::map<std::string, std::string, std::less<>> kAccepts = {
    {"--data-dir", "a directory"},
    {"--platform", "desktop, android, iphone or windows-editor"},
    {"--seed", "a whole number from 0 to 4294967295"},
    {"--promo-base", "an http:// or https:// URL with a host, e.g. http://127.0.0.1:8765/"},
    {"--script", "a file of JSON lines, or - for standard input"},
    {"--frames", "a whole number of frames, 0 or more"},
    {"--screenshot", "a PNG file to write"},
    {"--window", "WIDTHxHEIGHT from 320x240 to 7680x4320, e.g. 1280x720"},
    // An ES build has ES alone; the desktop build tries the phones' and the web's path with es.
    {"--gl", sp::kBuildGlApi == sp::GlApi::Desktop ? "desktop or es" : "es (this build has OpenGL ES 3.0 alone)"},
    {"--frame-budget", "a number of milliseconds from 1 to 1000"},
    {"--scene", "a scene name: Splash, Main Menu, Mode Selection, Level Selection, Vehicle Selection, Game Play or Game Over"},
    {"--remote", "KEY=VALUE with a 32-bit integer VALUE, e.g. AdsAmount=7"},
};

// Shown under --help. The codes themselves come from kUsageError here and from runGame, so a
// change there needs one here too.
constexpr const char* kExitStatuses =
    "Exit status:\n"
    "  0      the game quit, or the script or --frames ran to its end\n"
    "  1      a script expectation failed, another copy of the game uses the data directory, or the\n"
    "         game failed while running\n"
    "  2      a usage error (a bad option or value, said in one line), or a script error\n"
    "  128+N  stopped by signal N (SIGTERM, SIGINT) after the current frame, the progress saved\n"
    "docs/automation.md describes the script driver.";

// A value as the error line shows it: quoted, control characters as '?'.
std::string shown(std::string_view value) {
  // The cast to unsigned matters where char is signed: bytes of 0x80 and above, as in UTF-8 text,
  // would otherwise be negative and turn into '?'.
  std::string s = "\"";
  for (const char c : value) s += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  return s + "\"";
}

// An option missing from the table is taken for a flag, so a new option with a value needs an
// entry there or its errors will say it takes none.
int usageError(const std::string& option, const std::string& got) {
  const auto it = kAccepts.find(option);
  if (it == kAccepts.end())
    std::cerr << "skypark: " << option << " takes no value\n";
  else
    std::cerr << "skypark: " << option << " accepts " << it->second << " (got " << got << ")\n";
  return kUsageError;
}

// CLI11's own faults: an unknown option or stray word, a value given to a flag.
int parserError(const CLI::App& cli, const CLI::ParseError& e) {
  // Only the first leftover word is reported. A leading '-' makes it an unknown option; anything
  // else is a stray argument.
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    const std::vector<std::string> extras = cli.remaining();
    const std::string first = extras.empty() ? std::string() : extras.front();
    if (first.rfind('-', 0) == 0)
      std::cerr << "skypark: unknown option " << shown(first) << "; --help lists the options\n";
    else
      std::cerr << "skypark: unexpected argument " << shown(first) << "; every value follows its option, --help lists them\n";
    return kUsageError;
  }
  // The others name the option in their message.
  const std::string what = e.what();
  // Cuts the option's name out of the message: from the first "--" up to the first character that
  // is neither a lowercase letter nor a hyphen, so "--seed: ..." gives "--seed". If the name ends
  // the message, substr simply stops at the end.
  const size_t at = what.find("--");
  if (at != std::string::npos) {
    const std::string option = what.substr(at, what.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at) - at);
    // The name is checked against the real options, since the text found may be something else;
    // then the whole message is shown instead.
    if (cli.get_option_no_throw(option)) return usageError(option, "no value");
  }
  std::cerr << "skypark: " << what << "; --help lists the options\n";
  return kUsageError;
}

// The whole text must be one number in the range of T: "12" passes, while "12x", "+5", " 12", an
// empty text and a number too large for T fail. An unsigned T also refuses a minus sign.
template <class T>
bool parseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && stop == end;
}

// A shape check only, with no lookup. Spaces and control characters are refused anywhere, and the
// scheme must be in lowercase.
bool isHttpUrl(const std::string& v) {
  for (const char c : v)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  size_t host = 0;
  if (v.rfind("http://", 0) == 0) host = 7;
  else if (v.rfind("https://", 0) == 0) host = 8;
  else return false;
  return host < v.size() && v.find_first_of("/?#", host) != host;
}

struct Raw {
  // The build's own context name is the initial value because --help prints it as the default.
  std::string platform, seed, frames, window, frameBudget, gl = sp::glApiName(sp::kBuildGlApi);
  std::vector<std::string> remote;
};

// The values CLI11 read as text, checked and converted; the status of the first bad one.
std::optional<int> convert(const CLI::App& cli, const Raw& raw, Options& out) {
  // Counts occurrences instead of testing for an empty text, so an option given an empty value is
  // refused while an absent one keeps its default.
  const auto given = [&cli](const char* name) { return cli.count(name) > 0; };
  if (given("--data-dir") && out.dataDir.empty()) return usageError("--data-dir", shown(out.dataDir));
  if (given("--platform") && !sp::parsePlatform(raw.platform, out.platform)) return usageError("--platform", shown(raw.platform));
  if (given("--seed") && !parseWhole(raw.seed, out.seed)) return usageError("--seed", shown(raw.seed));
  if (given("--promo-base") && !isHttpUrl(out.promoBase)) return usageError("--promo-base", shown(out.promoBase));
  if (given("--script") && out.script.empty()) return usageError("--script", shown(out.script));
  if (given("--frames")) {
    long frames = 0;
    // A long accepts "-1", hence the separate test for negative counts. Zero is allowed.
    if (!parseWhole(raw.frames, frames) || frames < 0) return usageError("--frames", shown(raw.frames));
    out.frames = frames;
  }
  if (given("--screenshot") && out.screenshot.empty()) return usageError("--screenshot", shown(out.screenshot));
  if (given("--window") && !parseWindowSize(raw.window, out.window)) return usageError("--window", shown(raw.window));
  if (given("--gl")) {
    // "es" works in every build; "desktop" only where the build has it, and is otherwise refused
    // like an unknown name.
    if (raw.gl == "es")
      out.gl = sp::GlApi::Es;
    else if (raw.gl == "desktop" && sp::kBuildGlApi == sp::GlApi::Desktop)
      out.gl = sp::GlApi::Desktop;
    else
      return usageError("--gl", shown(raw.gl));
  }
  if (given("--frame-budget")) {
    double ms = 0.0;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    // Both limits, 1 and 1000, are accepted.
    if (!sp::parseDecimal(raw.frameBudget, ms) || !(ms >= 1.0 && ms <= 1000.0))
      return usageError("--frame-budget", shown(raw.frameBudget));
    out.frameBudgetMs = ms;
  }
  // CLI11 has already stored the name in out; an unknown one is refused here, before the engine
  // tries to load it.
  if (given("--scene") && !scenes::isSceneName(out.startScene)) return usageError("--scene", shown(out.startScene));
  for (const std::string& arg : raw.remote) {
    // Settings keep the order of the command line. They are applied in that order, so for a key
    // given twice the later value is set last.
    auto setting = sp::RemoteSettings::parseArgument(arg);
    if (!setting) return usageError("--remote", shown(arg));
    out.remote.push_back(std::move(*setting));
  }
  return std::nullopt;
}

}  // namespace

// An empty result means carry on with out filled in. Otherwise the caller must exit with the
// status returned, and out may be only partly filled.
std::optional<int> parseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Skypark: a 3D stunt-driving and parking game."};
  cli.footer(kExitStatuses);
  // A repeated option keeps its last value, as most programs do; --remote keeps them all.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // CLI11 keeps references to these fields and writes to them while parsing, so raw must outlive
  // the parse.
  Raw raw;
  // Options added from here on inherit the keep-the-last policy set above; one added before it
  // would not.
  cli.add_flag("--headless", out.headless, "Run without a window, with a fixed frame of 1/60 s");
  cli.add_option("--data-dir", out.dataDir, "Persistent data directory (default: $XDG_DATA_HOME/skypark)")
      ->type_name("DIR");
  cli.add_option("--platform", raw.platform, "Platform to behave as: desktop (default), android, iphone or windows-editor")
      ->type_name("P");
  cli.add_option("--seed", raw.seed, "Seed of the engine's random generator, 0 to 4294967295 (default 1)")
      ->type_name("N");
  cli.add_flag("--offline", out.offline, "Report no network reachability: every HTTP request fails at once");
  cli.add_option("--promo-base", out.promoBase,
                 "Fetch the promotion descriptors from this URL (http or https), joined with more-apps.json, "
                 "native-ads.json, self-promo.json, video-promo.json and fullscreen-promo.json "
                 "(default: the scenes' own addresses, http://127.0.0.1:8765/...)")
      ->type_name("URL");
  cli.add_option("--script", out.script, "Play from an automation script (one JSON object per line; - for stdin)")
      ->type_name("FILE");
  cli.add_flag("--watch", out.watch,
               "With --script: play it in the window, drawing every frame, with the player's input live");
  cli.add_option("--frames", raw.frames, "Stop after N frames")
      ->type_name("N");
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame on exit (drawn offscreen when headless)")
      ->type_name("FILE");
  cli.add_option("--window", raw.window, "Window (and screenshot) size, WIDTHxHEIGHT from 320x240 to 7680x4320 (default 1280x720)")
      ->type_name("WxH");
  cli.add_option("--gl", raw.gl, "Graphics context: desktop (OpenGL 3.3 core) or es (OpenGL ES 3.0, as phones and browsers have it)")
      ->type_name("API")
      ->capture_default_str();
  cli.add_option("--frame-budget", raw.frameBudget,
                 "In a window, the frame time in ms that the 3D scene's resolution is lowered to hold (down to half "
                 "the window's per axis; the interface stays sharp) (default: the display's refresh interval, 16.7 "
                 "at 60 Hz)")
      ->type_name("MS");
  cli.add_option("--scene", out.startScene, "Start in this scene instead of the splash (for development)")
      ->type_name("NAME");
  // One value per --remote, so that the options after it stay options.
  cli.add_option("--remote", raw.remote, "Remote setting KEY=VALUE (a 32-bit integer); may repeat")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cli.add_flag("--autopilot", out.autopilot, "Let the autopilot drive every level run");
  cli.add_flag("--verbose", out.verbose, "Echo every log line on standard error; without it a run echoes warnings and errors only, and a script run only the errors of its start (the log file keeps every line)");
  cli.add_flag("--memory-only", out.memoryOnly,
               "Read the data directory but write nothing there: no progress saved, no log file, and the promotion "
               "cache, analytics and games-service state kept to this run; runs beside another copy of the game on the "
               "same data directory");
  // CLI11 would take the next option as the value of one that needs a value.
  for (int i = 1; i < argc; ++i)
    if (kAccepts.count(argv[i]) && (i + 1 == argc || std::string_view(argv[i + 1]).rfind("--", 0) == 0))
      return usageError(argv[i], "no value");
  // By now each value option written as a separate word has a following word that does not begin
  // with "--". A lone "-" gets through, as --script needs it to. The joined form, as in
  // --data-dir=--x, is not caught by that scan, so it can carry such a value.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help is itself a kind of ParseError in CLI11, so this handler must come first or --help
    // would be reported as a usage error. The call prints the help text and gives status 0.
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    return parserError(cli, e);
  }
  // Reached only after a clean parse, since the conversion relies on CLI11's option counts.
  return convert(cli, raw, out);
}
