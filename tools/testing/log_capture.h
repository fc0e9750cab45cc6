// Collects every log line (after redaction) while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "extensions/src/logger.h"

namespace korvella::testing {

class LogCapture {
 public:
  LogCapture() { log::addSink(&LogCapture::collect, this); }
  ~LogCapture() { log::removeSink(&LogCapture::collect, this); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool contains(const std::string& part) const {
    for (const auto& line : lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  static void collect(log::Level, std::string_view line, void* self) {
    auto* capture = static_cast<LogCapture*>(self);
    std::lock_guard lock(capture->mutex_);
    capture->lines_.emplace_back(line);
  }
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace korvella::testing
