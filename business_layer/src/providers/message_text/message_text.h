// One message as one line of text: the preview of a channel, the quote bar,
// notifications and the search column. Mentions of users and roles stay as
// markup ("@{!id}", "@{&id}") for the screen to draw as chips; channel
// mentions become "#" and the channel's name.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <QtCore/QString>

#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct Message2TextOptions {
  bool keepLineBreaking = false;
  bool keepRichTextBody = false;
  bool mentionChannelGlobal = false;
};

// The state of a call message.
enum class CallStatus { callIn, callEnded, missedCall, callFailed };

namespace message_struct_x {
bool hasAttachments(const models::MessageStruct& message);
// None unless a call; without start or end time, missed once 60 s passed by `now`.
std::optional<CallStatus> callState(const models::MessageStruct& message, const QDateTime& now);
}  // namespace message_struct_x

// The group-operation template and the ids and name that fill it.
struct GroupChatOperateMsg {
  QString text;
  std::string userId;
  std::string inviteId;
  std::string groupName;
};
GroupChatOperateMsg getGroupChatMsgValues(const models::MessageStruct& message, bool isDmDesc = false);

QString formatSelfDestructDurationChangedMessage(std::chrono::microseconds duration);
// One of five greetings by message id (a bot's join has its own).
QString welcomeMessage(provider::Container& container, int64_t messageId, const std::string& userId);

QString message2text(provider::Container& container, const models::MessageStruct* message,
                     Message2TextOptions options = {});

// Makes message2text the store links' display text of a message.
void installMessageTextLink(provider::Container& container);

}  // namespace korvella::bl
