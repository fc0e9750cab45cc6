// Channels created, changed and deleted elsewhere, their permission
// overwrites, and the signed-in user's mute in a community.
#pragma once

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace channel {
class AddChannelMessage;
class UpdateChannelMessage;
class DelChannelMessage;
}  // namespace channel
namespace role {
class ChannelOverwrite;
}
namespace community {
class CommunityMemberNotification;
}

namespace korvella::bl {

// Group chats and unknown kinds are not community channels: ignored. A
// community that is not held fails the returned task.
QCoro::Task<> handleAddChannelMessage(provider::Ref& ref, const channel::AddChannelMessage& payload);
// Only the fields on the wire change; a channel not held is skipped.
void handleUpdateChannelMessage(provider::Ref& ref, const channel::UpdateChannelMessage& payload);
// A held group chat is left without asking the service; any other id, known
// or not, ends a call in it and is removed with its local traces.
void handleChannelDeleted(provider::Ref& ref, const channel::DelChannelMessage& payload);
void handleChannelOverwriteChanged(provider::Ref& ref, const role::ChannelOverwrite& payload);
// Kept in memory only, also when the end has passed.
void handleCommunityMemberNotification(provider::Ref& ref, const community::CommunityMemberNotification& payload);

}  // namespace korvella::bl
