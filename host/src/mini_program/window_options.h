// What "openWindow" asks for one mini-program window.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace korvella::host::mini_program {

// In screen pixels; right and bottom are one past the last pixel.
struct FrameRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct MiniProgramWindowOptions {
  QByteArray windowId;  // UTF-8, compared byte by byte
  QString url;
  QString title = QStringLiteral("mini app");
  QString coreSource;
  QString hostChromeSource;
  QString userDataFolder;  // empty: the browser's default profile
  FrameRect frame;
  int32_t minWidth = 0;
  int32_t minHeight = 0;
  bool transparentBackground = true;
};

}  // namespace korvella::host::mini_program
