// Changes to existing messages of a channel: edits, recalls, deletes, flags,
// pins and reactions. The user operations talk to the service; the local ones
// (also used by the socket handlers) change window, database and previews.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/models/message.h"
#include "provider/src/provider.h"

namespace korvella::bl {

// Service code of a recall or delete of a message that is already gone.
inline constexpr int kMessageAlreadyGone = 2403;

// Shows the edit at once; a refusal, a transport error or a failed upload puts
// the former message back, shows the error and raises it.
QCoro::Task<> userEditMessage(provider::Container& container, std::string channelId, std::string content,
                              int64_t messageId, std::optional<std::vector<models::AttachmentPtr>> attachments = {});
// Applies an edit (the user's accepted one, or the server's) to window, pins,
// preview and database.
QCoro::Task<> editMessage(provider::Container& container, std::string channelId, std::string content,
                          std::string messageIdText, std::optional<std::vector<models::AttachmentPtr>> attachments = {},
                          models::CallDataPtr callData = nullptr);

// The local change follows success or code 2403 only; other failures are
// shown and raised, and the message stays.
QCoro::Task<> userRecallMessage(provider::Container& container, std::string channelId, int64_t messageId);
void recallMessage(provider::Container& container, const std::string& channelId, int64_t messageId,
                   const std::string& recallerId);
// Messages the service never had (pending, failed) are removed without a request.
QCoro::Task<> userDeleteMessage(provider::Container& container, std::string channelId, int64_t messageId,
                                api::DeleteAction action);
void deleteMessage(provider::Container& container, const std::string& channelId, int64_t messageId,
                   std::optional<std::string> deleted = std::nullopt);

// Stops the upload of one attachment of a message still being sent and drops it from the list the send goes
// on with (in place: the upload hook walks that list by position and skips cancelled tokens), and from the
// stored message. A message left with neither attachments nor text is deleted locally.
QCoro::Task<> cancelAttachmentUpload(provider::Container& container, std::string channelId, int64_t messageId,
                                     models::AttachmentPtr attachment);

void updateMessageFlags(provider::Container& container, const std::string& channelId, int64_t messageId, int64_t flags);
models::MessagePtr pinMessage(provider::Container& container, const std::string& channelId, int64_t messageId,
                              std::optional<std::string> pinId, std::optional<std::string> pinListId);

// ---- reactions ----
using ReactionList = std::vector<models::ReactionPtr>;
// The list rules: the reaction that changed (to be stored), none when nothing
// changed (add) or the emoji went (remove).
models::ReactionPtr addToReactions(ReactionList& list, const models::ReactionStruct& reaction,
                                   std::optional<size_t> at = std::nullopt);
models::ReactionPtr removeFromReactions(ReactionList& list, const models::ReactionStruct& reaction, bool all,
                                        const std::optional<std::string>& userId);

QCoro::Task<> addReaction(provider::Container& container, std::string channelId, int64_t messageId,
                          models::ReactionStruct reaction, std::optional<size_t> at = std::nullopt);
// The position the emoji had in the window's list, or -1.
QCoro::Task<int> removeReaction(provider::Container& container, std::string channelId, int64_t messageId,
                                models::ReactionStruct reaction, bool all = false,
                                std::optional<std::string> userId = std::nullopt);
// Optimistic; a failed or refused request takes the change back. Nothing is raised.
QCoro::Task<> userAddReaction(provider::Container& container, std::string channelId, int64_t messageId,
                              std::string name);
QCoro::Task<> userRemoveReaction(provider::Container& container, std::string channelId, int64_t messageId,
                                 models::ReactionStruct reaction);
QCoro::Task<> userToggleReaction(provider::Container& container, std::string channelId, int64_t messageId,
                                 std::string name);

}  // namespace korvella::bl
