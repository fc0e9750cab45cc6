/*
 * Holds the process-wide network flag, never deleted, and a wait that rechecks its value after
 * each change.
 */
#include "ws/src/network_flag.h"

#include <qcoro/qcorosignal.h>

namespace korvella::ws {

NetworkFlag& NetworkFlag::instance() {
  static auto* flag = new NetworkFlag(true);
  return *flag;
}

QCoro::Task<void> NetworkFlag::waitUtilConnected() {
  while (!connected()) co_await qCoro(this, &ObservableFlag::changed);
}

}  // namespace korvella::ws
