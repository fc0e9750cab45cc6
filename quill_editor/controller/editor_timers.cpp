#include "quill_editor/controller/editor_timers.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <unordered_map>

namespace korvella::quill {

namespace {

class QtEditorTimers final : public EditorTimers {
 public:
  Handle start(std::chrono::milliseconds delay, std::function<void()> fire) override {
    const Handle handle = ++last_;
    auto* timer = new QTimer(&owner_);
    timer->setSingleShot(true);
    // A coarse timer may fire up to 5% early; the time-outs promise their full length.
    timer->setTimerType(Qt::PreciseTimer);
    timers_.emplace(handle, Entry{timer, std::move(fire)});
    QObject::connect(timer, &QTimer::timeout, &owner_, [this, handle] {
      auto it = timers_.find(handle);
      if (it == timers_.end()) return;
      auto fire = std::move(it->second.fire);
      // The callback may resume a coroutine that cancels or starts timers: the map entry goes first.
      it->second.timer->deleteLater();
      timers_.erase(it);
      fire();
    });
    timer->start(delay);
    return handle;
  }

  void cancel(Handle handle) override {
    auto it = timers_.find(handle);
    if (it == timers_.end()) return;
    it->second.timer->stop();
    it->second.timer->deleteLater();
    timers_.erase(it);
  }

 private:
  struct Entry {
    QTimer* timer;
    std::function<void()> fire;
  };
  QObject owner_;
  std::unordered_map<Handle, Entry> timers_;
  Handle last_ = 0;
};

}  // namespace

std::shared_ptr<EditorTimers> makeQtEditorTimers() { return std::make_shared<QtEditorTimers>(); }

}  // namespace korvella::quill
