#include "video_room/src/domain/call_clock.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>

#include <coroutine>

#include "provider/src/microtask.h"

namespace korvella::video_room {

namespace detail {

class QtCallTimer final : public CallTimer {
 public:
  QtCallTimer(std::chrono::milliseconds interval, bool periodic, std::function<void()> fire) : timer_(new QTimer) {
    timer_->setSingleShot(!periodic);
    timer_->setInterval(interval);
    // A copy runs, so a callback that drops its own timer does not destroy what it is running.
    QObject::connect(timer_, &QTimer::timeout, [fire = std::move(fire)] {
      auto run = fire;
      run();
    });
    timer_->start();
  }
  // Deleted later: a timer may be dropped from inside its own firing.
  ~QtCallTimer() override {
    timer_->stop();
    timer_->deleteLater();
  }
  void cancel() override { timer_->stop(); }
  bool isActive() const override { return timer_->isActive(); }

 private:
  QTimer* timer_;
};

class SystemClock final : public CallClock {
 public:
  std::int64_t nowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
  std::unique_ptr<CallTimer> start(std::chrono::milliseconds interval, bool periodic,
                                   std::function<void()> fire) override {
    return std::make_unique<QtCallTimer>(interval, periodic, std::move(fire));
  }
};

struct TimerAwaiter {
  CallClock& clock;
  std::chrono::milliseconds delay;
  std::unique_ptr<CallTimer> timer;
  bool await_ready() const noexcept { return delay.count() <= 0; }
  // Resumed from the queue, so the timer is not destroyed inside its own firing.
  void await_suspend(std::coroutine_handle<> h) {
    timer = clock.start(delay, false, [h] { provider::microtask::post([h] { h.resume(); }); });
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

QCoro::Task<> CallClock::wait(std::chrono::milliseconds delay) { co_await detail::TimerAwaiter{*this, delay, nullptr}; }

std::shared_ptr<CallClock> CallClock::system() {
  static const std::shared_ptr<CallClock> clock = std::make_shared<detail::SystemClock>();
  return clock;
}

}  // namespace korvella::video_room
