// One-shot timers of the conversation state (the read-sync debounce and its
// retry). Made through a replaceable factory so tests drive time themselves.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace korvella::bl {

class ImTimer {
 public:
  virtual ~ImTimer() = default;
  // (Re)starts: a pending run is dropped, `fire` runs once after `delay`.
  virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

using ImTimerFactory = std::function<std::unique_ptr<ImTimer>()>;
// Empty: QTimer on the UI thread.
ImTimerFactory& imTimerFactory();
std::unique_ptr<ImTimer> makeImTimer();

// Runs an action registered under a key once, `delay` after the last
// registration under that key.
class Debouncer {
 public:
  void debounce(const std::string& key, std::chrono::milliseconds delay, std::function<void()> action);
  void cancel(const std::string& key);
  // Cancels every key and drops the timers.
  void cancelAll();
  bool isPending(const std::string& key) const;

 private:
  std::unordered_map<std::string, std::unique_ptr<ImTimer>> timers_;
};

}  // namespace korvella::bl
