// The wall clock and timers of the call components, one seam so that tests move time themselves.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace korvella::video_room {

class CallTimer {
 public:
  virtual ~CallTimer() = default;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};

class CallClock {
 public:
  virtual ~CallClock() = default;
  // Milliseconds since the epoch.
  virtual std::int64_t nowMs() const = 0;
  // `fire` runs after `interval` (again every `interval` when periodic) until the timer is cancelled or dropped.
  virtual std::unique_ptr<CallTimer> start(std::chrono::milliseconds interval, bool periodic,
                                           std::function<void()> fire) = 0;

  // Completes after `delay`.
  QCoro::Task<> wait(std::chrono::milliseconds delay);

  // QTimer and the system clock.
  static std::shared_ptr<CallClock> system();
};

}  // namespace korvella::video_room
