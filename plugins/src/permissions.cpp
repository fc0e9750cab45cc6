// The desktop has no run-time permission grants: access is asked for by the portals when it is used.
#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

namespace {
constexpr int32_t kGranted = 1;
}

void registerPermissionsPlugin(PluginRegistrar* registrar) {
  serveChannel(
      registrar, QStringLiteral("korvella/permissions"),
      {{QStringLiteral("checkPermissionStatus"),
        [](const engine::MethodCall&, engine::MethodResult& result) { result.success(kGranted); }},
       {QStringLiteral("requestPermissions"), [](const engine::MethodCall& call, engine::MethodResult& result) {
          engine::ChannelMap statuses;
          if (const auto* list = call.arguments.get<engine::ChannelList>())
            for (const auto& permission : *list)
              if (auto code = permission.integer()) statuses[QString::number(*code)] = kGranted;
          result.success(std::move(statuses));
        }}});
}

}  // namespace korvella::plugins
