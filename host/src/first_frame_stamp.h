// Start-up measurement: with KORVELLA_FIRST_FRAME_STAMP set, the first frame a window puts on screen prints
// "first frame <milliseconds since the epoch>" on standard error, so a script can set it against the time it
// started the program. The home screen stamps "home frame <ms>" the same way once its rail has communities, and
// marks the window so the host can release start-up's freed heap then.
// Header-only: the bare baseline program uses it too.
#pragma once

#include <QtCore/QDateTime>
#include <QtQuick/QQuickWindow>

#include <atomic>
#include <cstdio>
#include <memory>

namespace korvella::host {

// The next frame `window` puts on screen prints "<label> <milliseconds since the epoch>".
inline void stampNextFrame(QQuickWindow* window, const char* label) {
  if (!window || !qEnvironmentVariableIsSet("KORVELLA_FIRST_FRAME_STAMP")) return;
  // frameSwapped comes from the render thread under the threaded loop.
  auto done = std::make_shared<std::atomic_bool>(false);
  QObject::connect(
      window, &QQuickWindow::frameSwapped, window,
      [done, label] {
        if (done->exchange(true)) return;
        std::fprintf(stderr, "%s %lld\n", label, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        std::fflush(stderr);
      },
      Qt::DirectConnection);
  window->update();
}

inline void stampFirstFrame(QQuickWindow* window) { stampNextFrame(window, "first frame"); }

// Set on a window (as a dynamic property) when the home has the user's communities: start-up has freed what it
// will free by then, and the host hands it back once that frame is on screen.
inline constexpr char kHomeShownProperty[] = "korvellaHomeShown";

inline void markHomeShown(QQuickWindow* window) {
  if (window) window->setProperty(kHomeShownProperty, true);
}

}  // namespace korvella::host
