// The message as every layer after the service clients holds it. Mutable and
// compared by identity: held by MessagePtr and changed in place by the
// messaging state.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/components.h"
#include "data_access_layer/src/models/message_enums.h"
#include "data_access_layer/src/models/message_parts.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::models {

struct MessageStruct;
using MessagePtr = std::shared_ptr<MessageStruct>;

// The time of a message: "time" when it is a non-empty string (ISO-8601, a
// Format error otherwise), else the creation time encoded in the id.
QDateTime messageTimeFrom(const Json& j, int64_t messageId);

struct MessageStruct {
    int64_t messageId = 0;
    std::string channelId;
    std::string content;
    QDateTime time;
    std::optional<std::string> highlightContent;          // local
    std::optional<RichTextContent> richTextContent;       // local, filled by postNew
    MessageType type = MessageType::text;
    std::string author;
    std::optional<std::vector<AttachmentPtr>> attachments;
    std::optional<std::vector<ReactionPtr>> reactions;   // read-only
    std::optional<std::string> pinId;                    // read-only
    std::optional<std::string> pinListId;                // read-only
    std::optional<std::string> retractId;
    SendStatus sendStatus = SendStatus::sent;
    std::optional<int64_t> referenceId;
    std::optional<MessageStatus> status;
    std::optional<int64_t> nonce;
    bool isEdited = false;
    int64_t flags = 0;
    CallDataPtr callData;
    std::string communityId;
    std::optional<std::vector<Components>> components;
    std::optional<std::vector<std::string>> deletedUser;
    std::optional<std::string> deleted;
    std::optional<ChannelType> channelType;
    std::optional<Cross> cross;
    std::vector<UserOperationStruct> messageKeys;
    std::optional<int64_t> realLastMsgId;
    std::optional<QDateTime> destructAt;                 // local
    std::optional<Duration> destructDuration;            // "ttl"
    std::optional<MessageReference> reference;

    MessageStruct() = default;
    MessageStruct(int64_t messageId, std::string channelId, std::string content, QDateTime time)
        : messageId(messageId), channelId(std::move(channelId)), content(std::move(content)), time(std::move(time)) {}

    struct Changes {
        std::optional<int64_t> messageId;
        std::optional<std::string> channelId;
        std::optional<std::string> content;
        std::optional<QDateTime> time;
        Nullable<std::string> highlightContent;
        Nullable<RichTextContent> richTextContent;
        std::optional<MessageType> type;
        std::optional<std::string> author;
        Nullable<std::vector<AttachmentPtr>> attachments;
        Nullable<std::vector<ReactionPtr>> reactions;
        Nullable<std::string> pinId;
        Nullable<std::string> pinListId;
        Nullable<std::string> retractId;
        std::optional<SendStatus> sendStatus;
        Nullable<int64_t> referenceId;
        Nullable<MessageStatus> status;
        Nullable<int64_t> nonce;
        std::optional<bool> isEdited;
        std::optional<int64_t> flags;
        Nullable<CallDataPtr> callData;
        std::optional<std::string> communityId;
        Nullable<std::vector<Components>> components;
        Nullable<std::vector<std::string>> deletedUser;
        Nullable<std::string> deleted;
        Nullable<ChannelType> channelType;
        Nullable<Cross> cross;
        std::optional<std::vector<UserOperationStruct>> messageKeys;
        Nullable<int64_t> realLastMsgId;
        Nullable<QDateTime> destructAt;
        Nullable<Duration> destructDuration;
        Nullable<MessageReference> reference;
    };
    // A new record; postNew is not run, rich text and call data are shared as they are.
    MessagePtr copyWith(const Changes& c) const;

    // Reads the record and runs postNew on it.
    static MessagePtr fromJson(const Json& j);
    Json toJson() const;
    std::string toString() const;

    // Rich-text parse and call-data merge; never fails (problems are logged).
    void postNew();
    void transformCallData();
    // Merges call data that came with an edit: given fields win.
    void editedCallDataFrom(const CallDataPtr& edited);
};

} // namespace korvella::models
