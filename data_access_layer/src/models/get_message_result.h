// A message as the service's HTTP answers carry it: the author as a full user,
// the replied-to message nested, reactions keyed by reaction. Read only;
// `toMessageData` turns it into the local record.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/record_support_extra.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::models {

struct GetMessageResult;

// What toMessageData gives: the author, the author's role ids, the message,
// and for a reply the referenced message with its author.
struct MessageData {
    std::optional<UserStruct> author;
    std::optional<std::vector<std::string>> authorRoles;
    MessagePtr message;
    std::optional<std::pair<MessagePtr, std::optional<UserStruct>>> reference;
};

struct GetMessageResult {
    // A "reference" nested deeper than this is not read (treated as absent).
    static constexpr int kMaxReferenceDepth = 8;

    int64_t messageId = 0;
    QDateTime time;
    std::string channelId = "0";
    std::string content;
    MessageType type = MessageType::text;
    std::optional<UserStruct> author;
    std::optional<std::vector<std::string>> authorRoles;
    std::optional<std::vector<AttachmentPtr>> attachments;
    std::optional<OrderedMap<ReactionPtr>> reactions;
    std::optional<std::string> pinId;
    std::optional<std::string> pinListId;
    std::optional<std::string> retractId;
    std::optional<std::string> referenceId;
    std::shared_ptr<const GetMessageResult> reference;  // compared by value
    std::optional<MessageStatus> status;
    std::optional<int64_t> nonce;
    bool isEdited = false;
    int64_t flags = 0;
    CallDataPtr callData;
    std::string communityId;
    std::optional<std::vector<Components>> components;
    std::optional<std::vector<std::string>> deletedUser;
    std::optional<std::string> deleted;
    std::optional<Cross> cross;
    std::optional<std::vector<UserOperationStruct>> messageKey;
    std::optional<Duration> destructDuration;

    // `depth` is the nesting level of this object (0 for the answer's own message).
    static GetMessageResult fromJson(const Json& j, int depth = 0);
    MessageData toMessageData() const;

    bool operator==(const GetMessageResult& o) const;
    size_t hash() const;
    std::string toString() const;
};

} // namespace korvella::models
