#pragma once
// The game log: one line per message at information, warning or error level. Lines go to
// standard error, to a file in the data directory once one is attached, and to an in-memory
// record that tests and the automation driver read back.
#include <filesystem>
#include <string>
#include <deque>
#include <string_view>
#include <vector>

namespace sp {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

const char* logLevelName(LogLevel level);

class Log {
 public:
  static void info(std::string_view text);
  static void warning(std::string_view text);
  static void error(std::string_view text);
  static void write(LogLevel level, std::string_view text);

  // Appends to the file from now on. At maxBytes it is renamed to "<stem>.1<ext>" (the older ones
  // move up, up to `keep` of them, the oldest dropped) and a new one begins, so a long session
  // never fills the disk.
  static constexpr size_t kFileCap = 1024 * 1024;
  static constexpr size_t kFilesKept = 3;
  static void attachFile(const std::filesystem::path& file, size_t maxBytes = kFileCap, size_t keep = kFilesKept);
  static void setEchoToStderr(bool echo);
  // The lowest level echoed on standard error (the file and the record keep every line).
  static void setEchoFrom(LogLevel lowest);

  // The in-memory record keeps the latest kKeptLines lines (some components log every frame).
  static constexpr size_t kKeptLines = 20000;
  // The kept lines, oldest first; the number of lines written since start (or the last clear);
  // the kept lines from absolute number `from` on; the lines since the last takeNew().
  static const std::deque<LogLine>& lines();
  static size_t total();
  static std::vector<LogLine> since(size_t from);
  static std::vector<LogLine> takeNew();
  static bool contains(std::string_view text);
  static void clear();
};

}  // namespace sp
