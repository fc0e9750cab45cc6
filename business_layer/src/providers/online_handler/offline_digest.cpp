/*
 * Decodes the protobuf records and JSON read states of the offline digest. The functions share no
 * state and either return a whole value or throw.
 */
#include "business_layer/src/providers/online_handler/offline_digest.h"

#include <stdexcept>

namespace korvella::bl {

namespace {

// The error names the expected type, as in "bytes are not a message.PullOffline".
template <class M>
M decode(std::string_view bytes) {
  M out;
  if (!out.ParseFromArray(bytes.data(), int(bytes.size())))
    throw std::runtime_error("bytes are not a " + M::descriptor()->full_name());
  return out;
}

}  // namespace

message::PullOffline decodePullOffline(std::string_view bytes) { return decode<message::PullOffline>(bytes); }
message::MessageInfo decodeMessageInfo(std::string_view bytes) { return decode<message::MessageInfo>(bytes); }
message::MessageDescription decodeMessageDescription(std::string_view bytes) {
  return decode<message::MessageDescription>(bytes);
}

models::ReadStateStruct readStateOfDigest(std::string_view json) {
  korvella::Json parsed;
  try {
    // Syntax errors are rethrown as RecordDecodeError, so callers need not know the JSON library's
    // exception type.
    parsed = korvella::Json::parse(json);
  } catch (const korvella::Json::parse_error& e) {
    throw korvella::RecordDecodeError(korvella::DecodeErrorKind::Format, "", e.what());
  }
  return models::ReadStateStruct::fromJson(parsed);
}

}  // namespace korvella::bl
