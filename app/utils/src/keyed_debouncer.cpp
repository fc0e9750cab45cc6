#include "app/utils/src/keyed_debouncer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <map>
#include <memory>

namespace korvella::app::utils {

namespace {

struct Pending {
  std::unique_ptr<QTimer> timer;
  std::function<void()> action;
};

std::map<QString, Pending>& pendingByKey() {
  static std::map<QString, Pending> map;
  return map;
}

}  // namespace

void KeyedDebouncer::debounce(const QString& key, std::chrono::milliseconds delay, std::function<void()> action) {
  auto& slot = pendingByKey()[key];
  if (!slot.timer) {
    slot.timer = std::make_unique<QTimer>();
    slot.timer->setSingleShot(true);
    QObject::connect(slot.timer.get(), &QTimer::timeout, [key] {
      auto& map = pendingByKey();
      const auto it = map.find(key);
      if (it == map.end()) return;
      auto run = std::move(it->second.action);
      it->second.action = nullptr;
      if (run) run();
    });
  }
  slot.action = std::move(action);
  slot.timer->start(delay);
}

void KeyedDebouncer::cancel(const QString& key) {
  auto& map = pendingByKey();
  const auto it = map.find(key);
  if (it == map.end()) return;
  it->second.timer->stop();
  it->second.action = nullptr;
}

bool KeyedDebouncer::pending(const QString& key) {
  const auto& map = pendingByKey();
  const auto it = map.find(key);
  return it != map.end() && it->second.timer->isActive();
}

}  // namespace korvella::app::utils
