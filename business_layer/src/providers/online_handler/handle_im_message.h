// The new message of the `imMessage` event, from anybody in any kind of
// channel: into the window, database, preview, read state and conversation
// list, with its notification and call overlay.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace channel_message {
class ChannelMessage;
}
namespace user {
class UserMessage;
}

namespace korvella::bl {

QCoro::Task<> handleImMessage(provider::Ref& ref, const channel_message::ChannelMessage& payload);

// The wait between the looks for a new encrypted conversation (500 ms, 5
// times); tests replace it.
using ImMessageDelay = std::function<QCoro::Task<>(std::chrono::milliseconds)>;
ImMessageDelay& imMessageDelay();

void updateUserFromMessage(provider::Ref& ref, const user::UserMessage& author,
                           const std::optional<std::string>& communityId);
// The user, one of the user's roles or everybody of the community is mentioned.
bool messageHasAtMe(provider::Ref& ref, const models::MessageStruct& message, const std::string& communityId);
bool doesMessageMentionMe(provider::Ref& ref, const models::MessageStruct& message,
                          const std::optional<std::string>& communityId, bool directStyle);
// A channel the user hid comes back to the channel list once it has unread messages; with nothing to do the
// task completes at once.
QCoro::Task<> checkCommunityChannelDisplayIfUnread(provider::Container& c, std::string channelId);
// True when the message did not raise the unread count.
bool updateReadState(provider::Ref& ref, const std::string& channelId, int64_t messageId, bool directStyle,
                     bool mentionsMe, const std::string& authorId, models::MessageType kind);

}  // namespace korvella::bl
