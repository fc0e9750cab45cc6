// What a mini-program page sends to the host, and the scripts that let it send.
#pragma once

#include <QtCore/QString>

#include <nlohmann/json.hpp>

#include "engine/src/channel_value.h"
#include "extensions/src/bounded_json.h"

namespace korvella::host::mini_program {

using Json = nlohmann::ordered_json;

// Defines window.nativeBridge.postMessage in every page.
QString bridgeScript();

// Gives pages window.chrome.webview.postMessage: the message is posted as JSON text to the host object
// "korvellaHost" of the page's web channel; messages posted before the channel is up are queued in order.
// `webChannelScript` is the client library of the web channel.
QString postMessageShim(const QString& webChannelScript);

// JSON to channel value: objects -> maps, arrays -> lists, integers -> 64-bit integers (unsigned beyond the
// signed range -> double), other numbers -> doubles. Empty when nesting goes deeper than `maxDepth`.
std::optional<engine::ChannelValue> jsonToChannelValue(const Json& json, int maxDepth = json::kMaxNesting);

struct PageMessage {
  enum class Kind { ignored, bridge, hostChromeAction, drag };
  Kind kind = Kind::ignored;
  engine::ChannelValue payload;  // bridge
  QString action;                // hostChromeAction
};

// Reads one posted message (JSON text). Text that is not a JSON object, a "channel" that is missing, not a string
// or unknown, an "action" that is present but not a string, and payloads nested too deeply are ignored.
PageMessage readPageMessage(const QString& text);

}  // namespace korvella::host::mini_program
