// The system's time zone as an IANA name.
#include <QtCore/QTimeZone>

#include "plugins/src/plugin_support.h"
#include "plugins/src/plugins.h"

namespace korvella::plugins {

// Answers two time zone queries straight from QTimeZone, reading no arguments and keeping no state
// between calls.
void registerTimeZonePlugin(PluginRegistrar* registrar) {
  serveChannel(registrar, QStringLiteral("korvella/time_zone"),
               {{QStringLiteral("getLocalTimezone"),
                 [](const engine::MethodCall&, engine::MethodResult& result) {
                   result.success(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
                 }},
                {QStringLiteral("getAvailableTimezones"), [](const engine::MethodCall&, engine::MethodResult& result) {
                   engine::ChannelList names;
                   // Qt returns the ids as byte arrays, so each becomes a QString before it enters
                   // the channel's list.
                   for (const auto& id : QTimeZone::availableTimeZoneIds()) names.emplace_back(QString::fromUtf8(id));
                   result.success(std::move(names));
                 }}});
}

}  // namespace korvella::plugins
