// What the conversation state asks of a message, and the synthetic start
// message of a conversation.
#pragma once

#include <cstdint>
#include <string>

#include "data_access_layer/src/models/message.h"

namespace korvella::bl {

namespace message_x {
// Expired self-destruct time, deleted for everyone, or deleted for the signed-in user.
bool isDeleted(const models::MessageStruct& message);
bool isEphemeral(const models::MessageStruct& message);            // flags bit 1
bool isSelfDestructMessage(const models::MessageStruct& message);  // a duration of at least 1 µs
}  // namespace message_x

// A `start` message with empty content, that id and the service-aligned now.
models::MessagePtr generateStartMessage(const std::string& channelId, int64_t messageId = 0);

}  // namespace korvella::bl
