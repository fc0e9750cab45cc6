// What "openWindow" asks for one mini-program window.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

#include "engine/src/channel_value.h"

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

// A string entry of a channel map; empty when missing or not a string.
std::optional<QString> stringEntry(const engine::ChannelMap& map, const char* key);

// The "openWindow" arguments as options, checked in the order the channel answers them.
struct WindowOptionsReading {
  // The four strings, "frame" and "minSize" are present; `options.windowId` is then set even when `error` is not
  // empty, since an open window is activated without its values being examined.
  bool entriesPresent = false;
  QString error;  // the "invalid_argument" message; empty when `options` is complete
  MiniProgramWindowOptions options;
};
WindowOptionsReading readWindowOptions(const engine::ChannelMap& arguments);

}  // namespace korvella::host::mini_program
