// A channel value as JSON, for the sides that read method-call arguments as JSON documents. Header-only and
// generic over the JSON type, so the engine library itself takes on no JSON dependency.
#pragma once

#include <type_traits>
#include <variant>

#include "engine/src/channel_value.h"

namespace korvella::engine {

template <class Json>
Json channelValueToJson(const ChannelValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, QByteArray>) {
          return v.toStdString();
        } else if constexpr (std::is_same_v<T, ChannelList>) {
          Json list = Json::array();
          for (const auto& item : v) list.push_back(channelValueToJson<Json>(item));
          return list;
        } else if constexpr (std::is_same_v<T, ChannelMap>) {
          Json object = Json::object();
          for (const auto& [key, item] : v) object[key.toStdString()] = channelValueToJson<Json>(item);
          return object;
        } else {
          return v;
        }
      },
      value.storage());
}

}  // namespace korvella::engine
