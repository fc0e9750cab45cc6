// One message as one line of text: the preview of a channel, the quote bar,
// notifications and the search column. Mentions of users and roles stay as
// markup ("@{!id}", "@{&id}") for the screen to draw as chips; channel
// mentions become "#" and the channel's name.
#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <utility>
#include <vector>
#include <string>

#include <QtCore/QString>

#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

#include <qcoro/qcorotask.h>

namespace korvella::bl {

struct Message2TextOptions {
  bool keepLineBreaking = false;
  bool keepRichTextBody = false;
  bool mentionChannelGlobal = false;
};

// The state of a call message.
enum class CallStatus { callIn, callEnded, missedCall, callFailed };

struct MessageMentions {
  std::set<std::string> roles;
  std::set<std::string> users;
  bool operator==(const MessageMentions&) const = default;
};

namespace message_struct_x {
bool hasAttachments(const models::MessageStruct& message);
bool isSticker(const models::MessageStruct& message);
// Author "1" and the notice types are the system's.
bool isNotSystem(const models::MessageStruct& message);
bool isSystem(const models::MessageStruct& message);
bool canSelect(const models::MessageStruct& message);
bool canDelete(const models::MessageStruct& message, const QDateTime& now);
// Failed, and no attachment's local file or thumbnail has gone.
bool canResend(const models::MessageStruct& message);
bool showPublish(const models::MessageStruct& message);
bool sentIn2Minutes(const models::MessageStruct& message, const QDateTime& now);
bool sentByMe(const models::MessageStruct& message);
std::optional<std::chrono::milliseconds> callDuration(const models::MessageStruct& message, const QDateTime& now);
// Pictures and videos; of a rich text, its embedded ones.
std::vector<models::AttachmentPtr> medias(const models::MessageStruct& message);
std::vector<models::AttachmentPtr> audios(const models::MessageStruct& message);
MessageMentions extractMentions(const models::MessageStruct& message);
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

// (message id, author id) of a join message.
using WelcomeMessageKey = std::pair<int64_t, std::string>;
// The join's greeting template; follows the author's record, so a user
// later known as a bot gets the bot's line.
extern const provider::ProviderFamily<QString, WelcomeMessageKey> welcomeMessageProvider;

// True while the message list's notice is hidden for the rest of the day:
// now is before the instant kept under "noticeTodayNoTip".
bool getNoticeTodayNoTip();
// Hides the notice until 23:59:59 of today, local time.
QCoro::Task<> updateNoticeTodayNoTip();

QString message2text(provider::Container& container, const models::MessageStruct* message,
                     Message2TextOptions options = {});

// The display text with every user and role mention replaced by "@" and a
// name (the community's own role id reads as everyone); uses the window's
// fresher copy of the message when one is loaded.
QCoro::Task<QString> message2plainText(provider::Container& container, models::MessagePtr message,
                                       Message2TextOptions options = {});

namespace message_struct_x {
// The content as shown outside its channel: mentions become "@" and a name.
// Of a rich text, the JSON of its title and its operations, channel links as
// "#" and a name, blank lines trimmed; without rich content, the empty text.
// Fails when a user record or a provider cannot be read.
QCoro::Task<QString> getContentDisplay(provider::Container& container, models::MessagePtr message);
}  // namespace message_struct_x

// Makes message2text the store links' display text of a message.
void installMessageTextLink(provider::Container& container);

}  // namespace korvella::bl
