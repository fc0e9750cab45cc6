/*
 * Copies the service's read positions into the read state of each listed channel, with `synced`
 * set because the values come from the service itself.
 */
#include "business_layer/src/providers/online_handler/handle_read_state.h"

#include <string>

#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/src/providers/im/read_state.h"

namespace korvella::bl {

void handleReadState(provider::Ref& ref, const channel_message::ReadedMessage& payload) {
  for (const auto& entry : payload.list()) {
    ref.notifier(readStateProvider(std::to_string(entry.id())))
        .setReadState({.readId = entry.last_message_id(), .count = entry.count(), .synced = true});
  }
}

}  // namespace korvella::bl
