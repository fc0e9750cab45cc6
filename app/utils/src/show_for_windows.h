// Bringing the main window to the front (a clicked notification, the tray).
#pragma once

#include <qcoro/qcorotask.h>

namespace korvella::app::utils {

// Shows the main window, back on a display when it left them, with the input focus; a window remembered as
// maximised is maximised again. Without a main window nothing happens.
QCoro::Task<> showForWindows();

// Whether a window of the application has the input focus.
bool windowFocused();

}  // namespace korvella::app::utils
