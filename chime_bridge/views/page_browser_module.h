// The entry point of the meeting page's browser part ("chime_page_browser.so", beside the executable).
#pragma once

#include <QtCore/QString>

#include "chime_bridge/views/chime_page_host.h"

namespace korvella::chime {

class ChimeDiagnostics;
class MethodChannelCoordinator;

inline constexpr int kPageBrowserModuleVersion = 1;
inline constexpr const char* kPageBrowserModuleFile = "chime_page_browser.so";
inline constexpr const char* kPageBrowserModuleEntry = "korvella_create_chime_page_host";
using CreateChimePageHost = ChimePageHost* (*)(int version, MethodChannelCoordinator*, ChimeDiagnostics*,
                                               ChimePageHost::Hooks*);

// Page hosts made by the browser part at `modulePath`; the part is loaded on the first page host. When it cannot
// be loaded, each start fails with the reason.
ChimePageHostFactory pageBrowserModuleFactory(MethodChannelCoordinator& coordinator, ChimeDiagnostics& diagnostics,
                                              QString modulePath);
// The part beside the executable.
QString pageBrowserModulePath();

}  // namespace korvella::chime
