// The decisions of the invite-friends panel: which channel the invitation points to, which conversations a
// keyword keeps, the expiry label, and what a row's button shows around one send of the link.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/dm_channel.h"

namespace korvella::components {

struct InviteChannelLookup {
  std::function<models::ChannelPtr(const std::string& channelId)> channelById;
  // The community's welcome channel id, when it names one.
  std::optional<std::string> welcomeChannelId;
  std::function<models::ChannelPtr()> firstTextChannel;
};

// The welcome channel when it exists, else the first text channel; null when neither does.
models::ChannelPtr welcomeChannel(const InviteChannelLookup& lookup);
// The host's channel (else the selected one) when it exists and is no circle or event channel, else the welcome
// channel.
models::ChannelPtr chooseInviteChannel(const std::optional<std::string>& channelId,
                                       const std::string& selectedChannelId, const InviteChannelLookup& lookup);

struct InviteeNames {
  QString nickname, displayName, username;
};
// Whether a keyword keeps a conversation: direct and encrypted ones by their recipient's nickname, shown name or
// username (absent recipient: never), group chats by their name, others never; an empty keyword keeps all.
bool inviteeMatches(const models::DmChannelStruct& dm, const QString& keyword,
                    const std::function<std::optional<InviteeNames>(const std::string& userId)>& names);
// The same rule over names and a keyword already lower-cased, for a list filtered at every keystroke.
bool loweredInviteeMatches(models::ChannelType type, const std::optional<InviteeNames>& names,
                           const QString& groupName, const QString& keyword);

// The text after "Expiration time:": the code's maximum age in words ("never" for 0), "7 days" before a code.
QString inviteExpiryLabel(std::optional<int64_t> maxAgeSeconds);

// A row's button: "Invite", disabled while its link is being sent, "invited" once a send did not fail.
enum class InviteRowState { invite, sending, invited };
// What follows a press: nothing to send without a code; a refused send returns the row to "Invite".
InviteRowState inviteRowAfterSend(bool hadCode, bool sendFailed);

}  // namespace korvella::components
