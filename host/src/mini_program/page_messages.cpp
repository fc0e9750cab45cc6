/*
 * Builds the two JavaScript sources that let a page post to the host, and turns each posted JSON
 * text into a PageMessage. In the page, nativeBridge.postMessage wraps its argument in an envelope
 * with channel "nativeBridge" and calls window.chrome.webview.postMessage, which the shim defines.
 * On the host side readPageMessage takes the envelope apart and converts its payload with
 * jsonToChannelValue. No state is kept between calls.
 */
#include "host/src/mini_program/page_messages.h"

#include <limits>

#include "extensions/src/bounded_json.h"

namespace korvella::host::mini_program {

// window.chrome.webview is looked up when a message is posted, not when this script runs, so only
// the first post needs the shim in place.
QString bridgeScript() {
  return QStringLiteral(
      "\nwindow.nativeBridge = {\n  postMessage: function(message) {\n    window.chrome.webview.postMessage({\n"
      "      channel: 'nativeBridge',\n      payload: message\n    });\n  }\n};\n");
}

// Without a web channel transport the script returns before it touches window.chrome.
// JSON.stringify gives undefined for undefined or a function; the text 'null' is sent in its
// place.
QString postMessageShim(const QString& webChannelScript) {
  // The channel client is kept in a closure so the page's own globals stay as they were.
  return QStringLiteral("(function() {\n") + webChannelScript + QStringLiteral(R"(
  if (typeof qt === 'undefined' || !qt.webChannelTransport) return;
  var queued = [];
  var host = null;
  window.chrome = window.chrome || {};
  window.chrome.webview = window.chrome.webview || {};
  window.chrome.webview.postMessage = function(message) {
    var text = JSON.stringify(message);
    if (text === undefined) text = 'null';
    if (host) host.receive(text); else queued.push(text);
  };
  new QWebChannel(qt.webChannelTransport, function(channel) {
    host = channel.objects.korvellaHost;
    for (var i = 0; i < queued.length; ++i) host.receive(queued[i]);
    queued = [];
  });
})();
)");
}

// `maxDepth` counts the containers that may still be opened: with 1, [1] converts but [[1]] does
// not, because the inner array gets 0. Scalars pass at any depth. One member that fails makes the
// whole conversion fail, so no partial value is returned.
std::optional<engine::ChannelValue> jsonToChannelValue(const Json& json, int maxDepth) {
  using engine::ChannelValue;
  switch (json.type()) {
    case Json::value_t::object: {
      if (maxDepth <= 0) return std::nullopt;
      engine::ChannelMap map;
      for (const auto& [key, member] : json.items()) {
        auto value = jsonToChannelValue(member, maxDepth - 1);
        if (!value) return std::nullopt;
        map.insert_or_assign(QString::fromStdString(key), std::move(*value));
      }
      return ChannelValue(std::move(map));
    }
    case Json::value_t::array: {
      if (maxDepth <= 0) return std::nullopt;
      engine::ChannelList list;
      list.reserve(json.size());
      for (const auto& element : json) {
        auto value = jsonToChannelValue(element, maxDepth - 1);
        if (!value) return std::nullopt;
        list.push_back(std::move(*value));
      }
      return ChannelValue(std::move(list));
    }
    case Json::value_t::string:
      return ChannelValue(QString::fromStdString(json.get_ref<const std::string&>()));
    case Json::value_t::boolean:
      return ChannelValue(json.get<bool>());
    case Json::value_t::number_integer:
      return ChannelValue(json.get<int64_t>());
    // The parser stores integers without a minus sign as unsigned, so a plain 5 comes through here
    // and becomes a signed 5. 9223372036854775808, one past the signed maximum, becomes a double.
    case Json::value_t::number_unsigned: {
      const auto value = json.get<uint64_t>();
      if (value <= uint64_t(std::numeric_limits<int64_t>::max())) return ChannelValue(int64_t(value));
      return ChannelValue(double(value));
    }
    case Json::value_t::number_float:
      return ChannelValue(json.get<double>());
    default:
      return ChannelValue();
  }
}

PageMessage readPageMessage(const QString& text) {
  PageMessage message;
  // One level for the envelope around the payload, whose own bound is the bridge's.
  const Json json = json::parseBounded(text.toStdString(), nullptr, json::kMaxNesting + 1);
  if (!json.is_object()) return message;
  std::string channel;
  if (const auto it = json.find("channel"); it != json.end()) {
    if (!it->is_string()) return message;
    channel = it->get<std::string>();
  }
  if (channel == "nativeBridge") {
    const auto it = json.find("payload");
    // JSON.stringify leaves out a member that is undefined, so nativeBridge.postMessage(undefined)
    // arrives without "payload". It still counts as a bridge message, with a default-constructed
    // value.
    auto payload = it == json.end() ? std::optional(engine::ChannelValue()) : jsonToChannelValue(*it);
    // `kind` is set only after the conversion, so a payload nested too deeply leaves the message
    // ignored.
    if (!payload) return message;
    message.kind = PageMessage::Kind::bridge;
    message.payload = std::move(*payload);
  } else if (channel == "miniProgramHostChrome") {
    std::string action;
    if (const auto it = json.find("action"); it != json.end()) {
      if (!it->is_string()) return message;
      action = it->get<std::string>();
    }
    if (action == "drag") {
      message.kind = PageMessage::Kind::drag;
    } else {
      // A missing action ends up here as well, with an empty `action`.
      message.kind = PageMessage::Kind::hostChromeAction;
      message.action = QString::fromStdString(action);
    }
  }
  return message;
}

}  // namespace korvella::host::mini_program
