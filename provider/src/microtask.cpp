/*
 * Runs queued callbacks from a single QObject that holds two separate queues. post() fills the
 * first, which one high-priority event empties, or drain() at once. afterNextFrame() fills the
 * second, emptied by the window's frame signal or, with no window, by a normal-priority event. A
 * flag per queue keeps further calls from requesting another wake-up while one is due.
 */
#include "provider/src/microtask.h"

#include <deque>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtQuick/QQuickWindow>

#include "extensions/src/logger.h"

namespace korvella::provider::microtask {

namespace {

const QEvent::Type kDrainEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kFrameFallbackEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

void runGuarded(const std::function<void()>& task) {
  // Caught per task, so one that throws neither stops those behind it nor lets an exception escape
  // into Qt's event loop.
  try {
    task();
  } catch (const std::exception& e) {
    log::error(std::string("Uncaught error in a microtask: ") + e.what());
  } catch (...) {
    log::error("Uncaught error in a microtask");
  }
}

class Pump : public QObject {
 public:
  std::deque<std::function<void()>> tasks;
  bool posted = false;
  std::vector<std::function<void()>> frameTasks;
  bool framePosted = false;
  QPointer<QQuickWindow> window;
  QMetaObject::Connection frameConnection;

  void schedule() {
    if (posted) return;
    posted = true;
    QCoreApplication::postEvent(this, new QEvent(kDrainEvent), Qt::HighEventPriority);
  }

  void drainAll() {
    while (!tasks.empty()) {
      auto task = std::move(tasks.front());
      // Popped before it runs, since the task may call post() or drain() and change the deque.
      tasks.pop_front();
      runGuarded(task);
    }
  }

  void runFrameTasks() {
    framePosted = false;
    // Moved out first: a task that calls afterNextFrame() joins a new batch and waits for another
    // frame.
    auto batch = std::move(frameTasks);
    frameTasks.clear();
    for (auto& task : batch) runGuarded(task);
  }

  bool event(QEvent* e) override {
    if (e->type() == kDrainEvent) {
      posted = false;
      drainAll();
      return true;
    }
    if (e->type() == kFrameFallbackEvent) {
      runFrameTasks();
      return true;
    }
    return QObject::event(e);
  }
};

Pump& pump() {
  static Pump* instance = new Pump;  // lives for the process; never destroyed after the app object
  return *instance;
}

}  // namespace

void post(std::function<void()> task) {
  auto& p = pump();
  p.tasks.push_back(std::move(task));
  p.schedule();
}

// Leaves `posted` as it is; an event already on its way then finds the queue empty.
void drain() { pump().drainAll(); }

bool pending() { return !pump().tasks.empty(); }

void afterNextFrame(std::function<void()> task) {
  auto& p = pump();
  p.frameTasks.push_back(std::move(task));
  if (p.framePosted) return;
  p.framePosted = true;
  if (p.window) {
    p.window->update();
  } else {
    QCoreApplication::postEvent(&p, new QEvent(kFrameFallbackEvent), Qt::NormalEventPriority);
  }
}

void setFrameWindow(QQuickWindow* window) {
  auto& p = pump();
  QObject::disconnect(p.frameConnection);
  p.window = window;
  if (window) {
    p.frameConnection = QObject::connect(window, &QQuickWindow::frameSwapped, &p, [&p] {
      // frameSwapped fires for every frame, requested or not.
      if (p.framePosted) p.runFrameTasks();
    });
  }
  // Detached with tasks waiting: no frame will come, so an event runs them.
  if (p.framePosted && !window) {
    QCoreApplication::postEvent(&p, new QEvent(kFrameFallbackEvent), Qt::NormalEventPriority);
  }
}

}  // namespace korvella::provider::microtask
