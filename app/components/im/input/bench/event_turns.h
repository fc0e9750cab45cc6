// The composer benchmarks' waits: the event loop turned until a condition holds, or for a time.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

namespace korvella::bench {

// False when `done` still fails after `ms`.
template <typename Done>
bool turnUntil(Done done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

inline void turn(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace korvella::bench
