// A received ChannelMessage as the stored records hold it. The generated
// payload classes are only declared here; their headers stay in the .cpp
// files that need them.
#pragma once

#include <vector>

#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/message_parts.h"

namespace channel_message {
class ChannelMessage;
class ChannelMessage_Attachment;
class ChannelMessage_Call;
}  // namespace channel_message

namespace korvella::bl {

// A fresh local id on every conversion; the service's attachment number is not kept.
models::AttachmentPtr toAttachmentStruct(const channel_message::ChannelMessage_Attachment& attachment);
std::vector<models::AttachmentPtr> toAttachmentStructs(const channel_message::ChannelMessage& message);
// Start and end only when they are after the epoch.
models::CallDataPtr toCallData(const channel_message::ChannelMessage_Call& call);
// The stored form of a received message, completed (rich text, call data).
// Components that do not read as a list of objects are dropped with a
// warning; the message itself is kept.
models::MessagePtr toMessageStruct(const channel_message::ChannelMessage& message);

}  // namespace korvella::bl
