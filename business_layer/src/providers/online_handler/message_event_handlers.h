// Socket events that change a message already sent: edits, flags, recalls,
// pins, reactions and the updates that travel without the message.
#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace channel_message {
class ChannelMessage;
class ChangeChannelMessageFlags;
class RetractMessage;
class PinMessage;
class ReactionMessage;
}  // namespace channel_message
namespace message {
class PushNoEntityMessage;
}

namespace korvella::bl {

void handleEditChannelMessage(provider::Ref& ref, const channel_message::ChannelMessage& payload);
QCoro::Task<> handleChangeChannelMessageFlags(provider::Ref& ref,
                                              const channel_message::ChangeChannelMessageFlags& payload);
QCoro::Task<> handleRecallMessage(provider::Ref& ref, const channel_message::RetractMessage& payload);
void handlePinMessage(provider::Ref& ref, const channel_message::PinMessage& payload);
QCoro::Task<> handleMessageReacted(provider::Ref& ref, const channel_message::ReactionMessage& payload);
QCoro::Task<> handleNonEntityMessageUpdate(provider::Ref& ref, const message::PushNoEntityMessage& payload);

// The user-operation content of a non-entity update: {"action": "add", "key": text}.
struct NonEntityContent {
  std::string key;
};
// Throws std::runtime_error when the text is not such an object.
NonEntityContent nonEntityContentFromJson(const std::string& text);

}  // namespace korvella::bl
