// Restyles the embedded-browser plugin's windows that carry an agreed marker as their title.
#pragma once

#include <QtCore/QString>

#include <memory>

#include "engine/src/method_channel.h"

namespace korvella::host::mini_program {

// Windows of the embedded-browser plugin have this object name.
inline constexpr const char* kInAppBrowserWindowName = "InAppBrowser";

// Makes every top-level in-app browser window of this process titled `marker` frameless and clears its title, so
// it is not matched again. Answers how many it restyled.
int restyleMarkedBrowserWindows(const QByteArray& markerUtf8);

// Handler of "setMiniProgramWindowsBorderless".
void handleBrowserRestylingCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);

}  // namespace korvella::host::mini_program
