// Core of the push-messaging and analytics client, linked into the host.
#pragma once

namespace korvella::engine {
class PluginRegistrar;
}

namespace korvella::host {

void registerPushCorePlugin(engine::PluginRegistrar* registrar);

}  // namespace korvella::host
