#include "business_layer/src/providers/im/im_timer.h"

#include <QtCore/QTimer>

namespace korvella::bl {
namespace {

class QtImTimer final : public ImTimer {
 public:
  QtImTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto fire = std::move(fire_);
      fire_ = nullptr;
      if (fire) fire();
    });
  }
  void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
    fire_ = std::move(fire);
    timer_.start(delay);
  }
  void stop() override {
    timer_.stop();
    fire_ = nullptr;
  }
  bool isActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> fire_;
};

}  // namespace

ImTimerFactory& imTimerFactory() {
  static ImTimerFactory factory;
  return factory;
}

std::unique_ptr<ImTimer> makeImTimer() {
  if (const auto& f = imTimerFactory()) return f();
  return std::make_unique<QtImTimer>();
}

void Debouncer::debounce(const std::string& key, std::chrono::milliseconds delay, std::function<void()> action) {
  auto& timer = timers_[key];
  if (!timer) timer = makeImTimer();
  timer->start(delay, std::move(action));
}

void Debouncer::cancel(const std::string& key) {
  if (auto it = timers_.find(key); it != timers_.end()) it->second->stop();
}

void Debouncer::cancelAll() { timers_.clear(); }

bool Debouncer::isPending(const std::string& key) const {
  auto it = timers_.find(key);
  return it != timers_.end() && it->second->isActive();
}

}  // namespace korvella::bl
