// The event-socket payloads of the message routes, written by hand from the
// protocol-buffer wire layout (the fake shares no code with the client).
#pragma once

#include <QtCore/QByteArray>

#include <string>
#include <vector>

#include "tools/fake_service/state.h"

namespace korvella::fake {

// Command codes of the frames the message routes push.
namespace event_code {
inline constexpr int imMessage = 3;
inline constexpr int reactMessage = 12;
inline constexpr int messageEdited = 15;
inline constexpr int readState = 17;
inline constexpr int pinMessage = 18;
inline constexpr int recallMessage = 20;
inline constexpr int communityMemberNotification = 35;
}  // namespace event_code

// A stored message (wire JSON of the routes) as a ChannelMessage; the channel
// kind comes from the state's channel or conversation.
QByteArray channelMessageEvent(const FakeState& state, const Json& message);
QByteArray retractEvent(int64_t messageId, int64_t channelId, int64_t retractId);
// Read positions with their unread counts: (channel id, last read message id, count, community id or 0).
struct ReadStateEntry {
  int64_t channelId = 0;
  int64_t lastMessageId = 0;
  int count = 0;
  int64_t communityId = 0;
};
QByteArray readStateEvent(const std::vector<ReadStateEntry>& entries);
QByteArray reactionEvent(int64_t messageId, int64_t channelId, int64_t userId, const std::string& name, bool enable,
                         bool clear);

// A pin (with its pin-list id and pinner) or an unpin of a message.
QByteArray pinEvent(int64_t messageId, int64_t channelId, bool enable, int64_t pinListId, int64_t pinId);

// A member's speaking ban in a community: its end in seconds since the epoch (0 once lifted), by whom, why.
QByteArray memberMuteEvent(int64_t communityId, int64_t userId, int64_t operatorId, int64_t endSeconds,
                           const std::string& reason);

// Another user's pin or unpin of a stored message, kept and pushed as pinMessage; false for an unknown message.
bool pushPeerPin(FakeState& state, const std::string& messageId, const std::string& pinnerId, bool enable);

// Another user's message in a channel, stored and pushed as imMessage; returns it.
Json pushPeerMessage(FakeState& state, const std::string& channelId, const std::string& authorId,
                     const std::string& content, int type = 0);

// Another user calls into a conversation: the meeting starts with the caller in it through the relay, and the
// call message is stored and pushed as imMessage, which rings the others. Returns the call message.
Json ringFromPeer(FakeState& state, const std::string& channelId, const std::string& callerId, bool video);

}  // namespace korvella::fake
