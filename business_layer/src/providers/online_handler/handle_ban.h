// Bans of an account, a community or one channel pushed by the service: the
// ban end is recorded on the banned thing and the client stops using it.
#pragma once

#include <optional>
#include <string>

#include <QtCore/QDateTime>

#include "data_access_layer/src/models/dm_channel.h"
#include "provider/src/provider.h"

namespace report {
class Ban;
}

namespace korvella::bl {

// The scope is the first id present: channel, then user, then community.
void handleBan(provider::Ref& ref, const report::Ban& payload);

// A held conversation or community channel takes the end (also none or past).
void _banChannel(provider::Ref& ref, const std::string& channelId, const std::optional<QDateTime>& end);
// Ends a call in the channel in every case.
void _banCommunityChannel(provider::Ref& ref, const std::string& channelId, const std::optional<QDateTime>& end);
// Never ends a call.
void _banDmChannel(provider::Ref& ref, const models::DmChannelStruct& channel, const std::optional<QDateTime>& end);
// Only an active ban of the signed-in, known user: recorded, then signed out.
void _banUser(provider::Ref& ref, const std::string& userId, const std::optional<QDateTime>& end);
// A held community takes the end; the user leaves it when it is selected,
// and a call in it ends (both also for an ended ban).
void _banCommunity(provider::Ref& ref, const std::string& communityId, const std::optional<QDateTime>& end);

}  // namespace korvella::bl
