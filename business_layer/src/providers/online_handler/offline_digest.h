// Reading the offline digest: the digest itself, and its records, each of
// which travels as bytes of a message encoded by itself. Included only by
// the catch-up, which decodes on a worker thread.
#pragma once

#include <string>
#include <string_view>

#include "business_layer/proto_gen/message.pb.h"
#include "data_access_layer/src/models/read_state.h"

namespace korvella::bl {

// Each throws std::runtime_error when the bytes are not such a message.
message::PullOffline decodePullOffline(std::string_view bytes);
message::MessageInfo decodeMessageInfo(std::string_view bytes);
message::MessageDescription decodeMessageDescription(std::string_view bytes);

// A `channelReadListV2` value; throws korvella::RecordDecodeError when it is not
// a read-state object.
models::ReadStateStruct readStateOfDigest(std::string_view json);

}  // namespace korvella::bl
