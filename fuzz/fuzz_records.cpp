// The JSON record decoders: byte 0 picks the record (0 message, 1 community, 2 channel, 3 user), the rest is
// its JSON. A record either decodes whole or throws RecordDecodeError; a decoded one writes back to JSON.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/user.h"
#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"

using korvella::Json;
using korvella::RecordDecodeError;
namespace models = korvella::models;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  korvella::log::setLevel(korvella::log::Level::error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Json json = korvella::json::parseBounded(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (json.is_discarded()) return 0;
  try {
    switch (data[0] % 4) {
      case 0: {
        const auto m = models::MessageStruct::fromJson(json);
        if (m) (void)m->toJson().dump(), (void)m->toString();
        break;
      }
      case 1: {
        const auto c = models::CommunityStruct::fromJson(json);
        (void)c.toJson().dump(), (void)c.toString();
        break;
      }
      case 2: {
        const auto c = models::ChannelStruct::fromJson(json);
        if (c) (void)c->toJson().dump(), (void)c->toString();
        break;
      }
      case 3: {
        const auto u = models::UserStruct::fromJson(json);
        (void)u.toJson().dump(), (void)u.toString();
        break;
      }
    }
  } catch (const RecordDecodeError&) {
  }
  return 0;
}
