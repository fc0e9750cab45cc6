// Starting an encrypted conversation with a user from the user menu: a confirmation, then a fresh key pair, the
// service's new channel, the private key in the key store, the channel in the conversation list, and the chat.
#pragma once

#include <string>

#include <qcoro/qcorotask.h>

namespace korvella::home {

// Keys, service, store and list, then home and the chat. A refusal is toasted and raised before anything is
// kept; an answer naming no channel is raised the same way.
QCoro::Task<> createPrivateConversation(std::string userId);

// "Create a private conversation" asked about the user (named as in the given conversation or community);
// OK runs createPrivateConversation, and a failure leaves the question open.
QCoro::Task<> confirmPrivateConversation(std::string userId, std::string communityId);

// The sheet of the conversation overview: "Create" starts createPrivateConversation without waiting for it;
// `channelId` only names the user. Completes when the sheet has closed.
QCoro::Task<> showCreatePrivateConversationDialog(std::string userId, std::string channelId);

}  // namespace korvella::home
