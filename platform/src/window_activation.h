// Bringing the running instance's window back when another start hands over to it.
#pragma once

class QWindow;

namespace korvella::platform {

// Minimised: restore. Maximised: stay maximised. Otherwise fit it into the work area of its screen (the primary
// one when it lies on none) and show it normally. Then raise it and ask for activation.
void activateWindow(QWindow* window);

}  // namespace korvella::platform
