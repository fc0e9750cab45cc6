// Server events about conversations outside the communities (flags, group
// join requests and settings, encrypted-conversation key agreement) and the
// service signing this device out.
#pragma once

#include <string>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace channel {
class UpdateDmChannel;
class GroupApplyMessage;
class GroupChange;
class SecurityChannel;
}  // namespace channel
namespace user {
class ForceOffline;
}

namespace korvella::bl {

void handleUpdateDmChannel(provider::Ref& ref, const channel::UpdateDmChannel& payload);
QCoro::Task<> handleGroupApplyMessage(provider::Ref& ref, const channel::GroupApplyMessage& payload);
void handleGroupChange(provider::Ref& ref, const channel::GroupChange& payload);
QCoro::Task<> handleSecurityChannel(provider::Ref& ref, const channel::SecurityChannel& payload);
QCoro::Task<> handleForceOffline(const user::ForceOffline& payload);

// The invited side's answer to an encrypted-conversation request: a fresh key
// pair, the answer to the service, the agreed secret into the key store and
// the conversation into the list. False when the service refused the answer
// (nothing is stored then), or when an answer for the channel is already
// running: one agreement per channel at a time, so both sides end with the
// same secret.
QCoro::Task<bool> agreePrivateConversation(provider::Container& c, std::string channelId, std::string requesterId,
                                           std::string requesterPublicKey);

// Fills the conversation list's agreement slot; the list's check skips a
// channel whose secret is already stored.
void installPrivateConversationLink();

}  // namespace korvella::bl
