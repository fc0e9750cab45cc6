// Start-up measurement: with KORVELLA_FIRST_FRAME_STAMP set, the first frame a window puts on screen prints
// "first frame <milliseconds since the epoch>" on standard error, so a script can set it against the time it
// started the program. Header-only: the bare baseline program uses it too.
#pragma once

#include <QtCore/QDateTime>
#include <QtQuick/QQuickWindow>

#include <atomic>
#include <cstdio>
#include <memory>

namespace korvella::host {

inline void stampFirstFrame(QQuickWindow* window) {
  if (!qEnvironmentVariableIsSet("KORVELLA_FIRST_FRAME_STAMP")) return;
  // frameSwapped comes from the render thread under the threaded loop.
  auto done = std::make_shared<std::atomic_bool>(false);
  QObject::connect(
      window, &QQuickWindow::frameSwapped, window,
      [done] {
        if (done->exchange(true)) return;
        std::fprintf(stderr, "first frame %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
      },
      Qt::DirectConnection);
}

}  // namespace korvella::host
