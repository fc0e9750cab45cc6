/*
 * Sends log lines through one process-wide state. A write drops lines below the level, redacts the
 * rest once, then hands the same masked text to spdlog and to the registered callbacks. One mutex
 * guards the level, the logger with its sink list, and the callbacks.
 */
#include "extensions/src/logger.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "extensions/src/redact.h"

namespace korvella::log {

namespace {

struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> file;
  std::vector<std::pair<Sink, void*>> sinks;
  Level level = Level::info;
};

State& state() {
  static State s;
  return s;
}

spdlog::level::level_enum toSpd(Level level) {
  switch (level) {
    case Level::debug: return spdlog::level::debug;
    case Level::info: return spdlog::level::info;
    case Level::warning: return spdlog::level::warn;
    case Level::error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

// Call with the mutex held: the first call builds the logger, and setFile edits its sink list.
spdlog::logger& logger(State& s) {
  if (!s.logger) {
    s.logger = std::make_shared<spdlog::logger>("korvella", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    s.logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %^%L%$ %v");
    // Lets every level through, as write has already filtered by State::level.
    s.logger->set_level(spdlog::level::debug);
  }
  return *s.logger;
}

}  // namespace

void setLevel(Level level) {
  std::lock_guard lock(state().mutex);
  state().level = level;
}

Level level() {
  std::lock_guard lock(state().mutex);
  return state().level;
}

void setFile(const std::string& path) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  auto& sinks = logger(s).sinks();
  // The old file is detached and released first, so an empty path or a constructor that throws
  // leaves no file sink.
  if (s.file) sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
  s.file.reset();
  if (!path.empty()) {
    s.file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 5 * 1024 * 1024, 3);
    sinks.push_back(s.file);
  }
}

void write(Level level, std::string_view line) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (level < s.level) return;
  const std::string clean = redact(line);
  logger(s).log(toSpd(level), clean);
  // Callbacks run with the mutex held, so they must not call write, setLevel or removeSink, which
  // lock it again.
  for (auto& [sink, context] : s.sinks) sink(level, clean, context);
}

void addSink(Sink sink, void* context) {
  std::lock_guard lock(state().mutex);
  state().sinks.emplace_back(sink, context);
}

void removeSink(Sink sink, void* context) {
  auto& sinks = state().sinks;
  std::lock_guard lock(state().mutex);
  // Function and context must both match; a pair added twice is removed in full.
  sinks.erase(std::remove(sinks.begin(), sinks.end(), std::pair{sink, context}), sinks.end());
}

// Rethrows to reach the type behind the pointer, so error must not be null.
std::string errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace korvella::log
