// Small helpers shared by the chat-side service clients (messages, direct
// messages, communities, invitations, channels, roles): map fields that
// compare and hash whatever their order, and list writers.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/models/record_support.h"

namespace korvella::api::support {

using Json = nlohmann::ordered_json;

// std::map keeps its keys sorted, so hashing in iteration order does not
// depend on the order in which entries were made.
template <class V>
size_t mapHash(const std::map<std::string, V>& m) {
  size_t seed = m.size();
  for (const auto& [k, v] : m) {
    hashCombine(seed, std::hash<std::string>{}(k));
    hashCombine(seed, hashOf(v));
  }
  return seed;
}

template <class V>
std::string mapText(const std::map<std::string, V>& m) {
  std::string s = "{";
  bool first = true;
  for (const auto& [k, v] : m) {
    if (!first) s += ", ";
    first = false;
    s += k + ": " + RecordText::text(v);
  }
  return s + "}";
}

// A list of records written by each element's writer.
template <class T>
Json listJson(const std::vector<T>& items) {
  Json out = Json::array();
  for (const auto& item : items) {
    if constexpr (requires { item->toJson(); })
      out.push_back(item->toJson());
    else
      out.push_back(item.toJson());
  }
  return out;
}

// A caller's map body: must be a JSON object; its members (nulls included)
// are sent as they stand.
Json callerMap(const Json& map);

// A required array of objects under `key`, each read by `read`.
template <class Read>
auto requireObjectList(const Json& obj, std::string_view key, Read&& read) {
  auto list = rj::optObjectList(obj, key, std::forward<Read>(read));
  if (!list) throw RecordDecodeError(DecodeErrorKind::Type, std::string(key), "required key is missing");
  return std::move(*list);
}

// A required nested object under `key`.
const Json& requireObject(const Json& obj, std::string_view key);

// Epoch seconds, any JSON number truncated; absent, null or 0 is no time.
std::optional<QDateTime> epochSecondsOrNone(const Json& obj, std::string_view key);
Json epochSecondsJson(const QDateTime& time);

}  // namespace korvella::api::support
