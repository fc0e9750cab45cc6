// Small helpers shared by the native plugins.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <map>

#include "engine/src/method_channel.h"
#include "engine/src/view_controller.h"

namespace korvella::plugins {

using MethodHandler = std::function<void(const engine::MethodCall&, engine::MethodResult&)>;

// Opens `channel` on the host side; methods not in the table get not-implemented. The channel lives as long as
// the engine.
void serveChannel(engine::PluginRegistrar* registrar, const QString& channel, std::map<QString, MethodHandler> methods);

// Answer of a plugin whose facility this machine does not have: an error, never a pretended success.
void answerUnsupported(engine::MethodResult& result, const QString& what);

}  // namespace korvella::plugins
