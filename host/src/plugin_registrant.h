// The native plugins, registered once and in a fixed order.
#pragma once

#include <QtCore/QStringList>

namespace korvella::engine {
class ViewController;
}

namespace korvella::host {

// Names under which the plugins get their registrars, in registration order.
QStringList nativePluginNames();

void registerNativePlugins(engine::ViewController* controller);

}  // namespace korvella::host
