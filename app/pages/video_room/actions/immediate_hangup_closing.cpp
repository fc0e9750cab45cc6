#include "app/pages/video_room/actions/immediate_hangup_closing.h"

#include <QtCore/QTimer>

#include <chrono>
#include <functional>
#include <vector>

#include <qcoro/qcorotimer.h>

namespace korvella::call {

namespace {

// Suspends until the callback added to `waiters` is called. The timer only stands in for a wake-up: it is
// armed far out (an idle timer would not suspend) and the callback moves it to the next turn.
QCoro::Task<> untilCalled(std::vector<std::function<void()>>& waiters) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(std::chrono::hours(24));
  waiters.push_back([&timer] { timer.start(0); });
  co_await qCoro(timer).waitForTimeout();
}

struct Closing {
  int depth = 0;
  std::vector<std::function<void()>> waiters;
};
Closing& closingState() {
  static Closing c;
  return c;
}
}  // namespace

void ImmediateHangupClosingNotifier::begin() { ++closingState().depth; }
void ImmediateHangupClosingNotifier::end() {
  auto& c = closingState();
  if (c.depth > 0 && --c.depth == 0) {
    auto waiters = std::move(c.waiters);
    c.waiters.clear();
    for (auto& w : waiters) w();
  }
}
bool ImmediateHangupClosingNotifier::closing() { return closingState().depth > 0; }
const provider::StateProvider<bool> immediateHangupClosingProvider{"immediateHangupClosingProvider", false,
                                                                   provider::Lifetime::keepAlive};
QCoro::Task<> ImmediateHangupClosingNotifier::waitForCompletion() {
  while (closing()) co_await untilCalled(closingState().waiters);
}


}  // namespace korvella::call
