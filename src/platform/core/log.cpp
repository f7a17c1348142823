/*
 * Each message goes through write(), which makes it one line and hands it to the console, the
 * attached file and a bounded record. All of them live in one LogState, made on first use. Lines
 * are numbered from the last clear, and the dropped count is the number of the oldest kept line,
 * which since() and takeNew() rely on. Nothing is locked and the loggers are the single-threaded
 * kind, so calls must not overlap between threads.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace sp {
namespace {

struct LogState {
  std::deque<LogLine> lines;
  size_t dropped = 0;  // lines written before the first kept one
  size_t taken = 0;    // absolute
  bool echo = true;
  LogLevel echoFrom = LogLevel::Info;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
};

LogState& state() {
  static LogState s;
  // spdlog throws when a name is registered twice, so the console logger is made only once.
  if (!s.console) {
    s.console = spdlog::stderr_color_st("skypark-console");
    s.console->set_pattern("%^%l%$ %v");
    s.console->set_level(spdlog::level::info);
  }
  return s;
}

spdlog::level::level_enum toSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

// A message is one line; embedded newlines would split it in the file and confuse readers.
std::string oneLine(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\n' || c == '\r') c = ' ';
  return s;
}

}  // namespace

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::string line = oneLine(text);
  // The comparison relies on LogLevel being declared from lowest to highest.
  if (s.echo && level >= s.echoFrom) s.console->log(toSpd(level), line);
  if (s.file) s.file->log(toSpd(level), line);
  // The text is moved away here, so both loggers must have used it before.
  s.lines.push_back({level, std::move(line)});
  if (s.lines.size() > Log::kKeptLines) {
    s.lines.pop_front();
    ++s.dropped;
  }
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::attachFile(const std::filesystem::path& file, size_t maxBytes, size_t keep) {
  LogState& s = state();
  try {
    // The old logger's name must be freed before the new one can register under it.
    if (s.file) spdlog::drop("skypark-file");
    s.file = spdlog::rotating_logger_st("skypark-file", file.string(), maxBytes, keep);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    // Info is the lowest level toSpd() gives, so each line is flushed as it is written.
    s.file->flush_on(spdlog::level::info);
  } catch (const spdlog::spdlog_ex& e) {
    // Reset before writing, so the error goes to the console and the record only. An earlier file
    // is detached too.
    s.file.reset();
    write(LogLevel::Error, std::string("Log: cannot open ") + file.string() + ": " + e.what());
  }
}

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

void Log::setEchoFrom(LogLevel lowest) { state().echoFrom = lowest; }

const std::deque<LogLine>& Log::lines() { return state().lines; }

// After 20005 writes, 5 are dropped and 20000 kept, so the total is 20005.
size_t Log::total() { return state().dropped + state().lines.size(); }

std::vector<LogLine> Log::since(size_t from) {
  LogState& s = state();
  // Turns an absolute number into an index: with 5 dropped, 7 gives index 2, while 3 is already
  // gone and starts at the oldest kept line.
  const size_t first = from > s.dropped ? from - s.dropped : 0;
  if (first >= s.lines.size()) return {};
  return std::vector<LogLine>(s.lines.begin() + static_cast<long>(first), s.lines.end());
}

std::vector<LogLine> Log::takeNew() {
  LogState& s = state();
  std::vector<LogLine> out = since(s.taken);
  // Moved only after the read, or nothing would be new. Lines dropped between two calls are
  // skipped.
  s.taken = total();
  return out;
}

bool Log::contains(std::string_view text) {
  for (const LogLine& l : state().lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

void Log::clear() {
  state().lines.clear();
  state().dropped = 0;
  // The mark must restart with the numbering, or takeNew() would miss new lines until the total
  // passed the old mark.
  state().taken = 0;
}

}  // namespace sp
