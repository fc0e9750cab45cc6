// What the application's start fills in once the screens can show things: the call room's sounds and the update
// prompt. The application library and the end-to-end test run the same hooks.
#pragma once

namespace korvella::app {

void installApplicationHooks();

}  // namespace korvella::app
