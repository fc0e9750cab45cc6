#include "data_access_layer/src/api/chat_api_support.h"

#include <stdexcept>

namespace korvella::api::support {

Json callerMap(const Json& map) {
  if (!map.is_object()) throw std::invalid_argument("The request body must be a JSON object.");
  Json out = Json::object();
  for (const auto& [k, v] : map.items()) out[k] = v;
  return out;
}

const Json& requireObject(const Json& obj, std::string_view key) {
  const Json* v = rj::find(obj, key);
  if (!v) throw RecordDecodeError(DecodeErrorKind::Type, std::string(key), "required key is missing");
  if (!v->is_object()) rj::throwType(key, "object", *v);
  return *v;
}

std::optional<QDateTime> epochSecondsOrNone(const Json& obj, std::string_view key) {
  const auto secs = rj::optInt(obj, key);
  if (!secs || *secs == 0) return std::nullopt;
  return QDateTime::fromSecsSinceEpoch(*secs);
}

Json epochSecondsJson(const QDateTime& time) { return int64_t(time.toMSecsSinceEpoch() / 1000); }

}  // namespace korvella::api::support
