// The parts a message is made of besides attachments: rich-text content, call
// data, cross-post origin, reply location, reactions, operation counters,
// check-in card and tip data.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/message_enums.h"
#include "data_access_layer/src/models/record_support.h"
#include "data_access_layer/src/models/rich_text_delta.h"

namespace korvella::models {

struct RichTextContent {
    RichTextDelta content;
    std::optional<std::string> title;
    std::optional<RichTextSize> size;
    std::optional<RichTextTitleStyle> titleStyle;

    struct Changes {
        std::optional<RichTextDelta> content;
        Nullable<std::string> title;
        Nullable<RichTextSize> size;
        Nullable<RichTextTitleStyle> titleStyle;
    };
    RichTextContent copyWith(const Changes& c) const;

    bool isEmpty() const { return (!title || title->empty()) && content.isEmpty(); }
    static RichTextContent fromJson(const Json& j);
    Json toJson() const;
    bool operator==(const RichTextContent&) const = default;
    size_t hash() const { return hashFields("RichTextContent", content, title, size, titleStyle); }
    std::string toString() const;
};

// Numbers the image and video embeds of `ops` (index 0, 1, ... and a fresh
// UUID each). Fails with a Type error when an operation is not an object.
// The embeds are numbered in `ops` itself: a caller done with its document moves it in.
RichTextDelta addIndexAndIdToMedia(Json ops);

// State of the call a call message reports. Mutable, compared by identity.
struct CallData {
    std::optional<std::string> startedAt;
    std::optional<std::string> endedAt;
    std::optional<std::vector<std::string>> userIds;
    std::optional<bool> microphoneOn;
    std::optional<bool> cameraOn;

    struct Changes {
        Nullable<std::string> startedAt;
        Nullable<std::string> endedAt;
        Nullable<std::vector<std::string>> userIds;
        Nullable<bool> microphoneOn;
        Nullable<bool> cameraOn;
    };
    std::shared_ptr<CallData> copyWith(const Changes& c) const;

    static std::shared_ptr<CallData> fromJson(const Json& j);
    Json toJson() const;
    std::string toString() const;
};
using CallDataPtr = std::shared_ptr<CallData>;

// Origin of a cross-posted message.
struct Cross {
    std::string channelId;
    std::string messageId;
    std::optional<std::string> channelName;
    std::optional<std::string> communityId;
    std::optional<std::string> communityName;
    std::optional<std::string> communityIcon;

    struct Changes {
        std::optional<std::string> channelId;
        std::optional<std::string> messageId;
        Nullable<std::string> channelName;
        Nullable<std::string> communityId;
        Nullable<std::string> communityName;
        Nullable<std::string> communityIcon;
    };
    Cross copyWith(const Changes& c) const;

    static Cross fromJson(const Json& j);
    Json toJson() const;
    bool operator==(const Cross&) const = default;
    size_t hash() const {
        return hashFields("Cross", channelId, messageId, channelName, communityId, communityName, communityIcon);
    }
    std::string toString() const;
};

// Where a replied-to message lives.
struct MessageReference {
    std::optional<std::string> communityId;
    std::optional<std::string> channelId;

    struct Changes {
        Nullable<std::string> communityId;
        Nullable<std::string> channelId;
    };
    MessageReference copyWith(const Changes& c) const;

    static MessageReference fromJson(const Json& j);
    Json toJson() const;
    bool operator==(const MessageReference&) const = default;
    size_t hash() const { return hashFields("MessageReference", communityId, channelId); }
    std::string toString() const;
};

// One reaction on a message. Mutable (`me`, `count`), compared by identity.
struct ReactionStruct {
    std::string name;
    std::optional<bool> enable;
    bool me = false;
    std::string avatar;
    int64_t count = 1;

    struct Changes {
        std::optional<std::string> name;
        Nullable<bool> enable;
        std::optional<bool> me;
        std::optional<std::string> avatar;
        std::optional<int64_t> count;
    };
    std::shared_ptr<ReactionStruct> copyWith(const Changes& c) const;

    static std::shared_ptr<ReactionStruct> fromJson(const Json& j);
    // The body that adds a reaction: no "count".
    Json toJson() const;
    std::string toString() const;
};
using ReactionPtr = std::shared_ptr<ReactionStruct>;

// A per-message operation counter.
struct UserOperationStruct {
    std::string key;
    std::optional<std::string> userId;
    std::optional<bool> me;
    std::optional<int64_t> count;

    struct Changes {
        std::optional<std::string> key;
        Nullable<std::string> userId;
        Nullable<bool> me;
        Nullable<int64_t> count;
    };
    UserOperationStruct copyWith(const Changes& c) const;

    static UserOperationStruct fromJson(const Json& j);
    Json toJson() const;
    bool operator==(const UserOperationStruct&) const = default;
    size_t hash() const { return hashFields("UserOperationStruct", key, userId, me, count); }
    std::string toString() const;
};

// The card of a check-in message.
struct CheckInStruct {
    std::optional<std::string> title;
    std::optional<std::string> subtitle;
    std::optional<std::string> description;
    std::optional<std::string> buttonText;
    std::optional<std::string> backgroundImage;
    std::string missionId;

    struct Changes {
        Nullable<std::string> title;
        Nullable<std::string> subtitle;
        Nullable<std::string> description;
        Nullable<std::string> buttonText;
        Nullable<std::string> backgroundImage;
        std::optional<std::string> missionId;
    };
    CheckInStruct copyWith(const Changes& c) const;

    static CheckInStruct fromJson(const Json& j);
    Json toJson() const;
    bool operator==(const CheckInStruct&) const = default;
    size_t hash() const {
        return hashFields("CheckInStruct", title, subtitle, description, buttonText, backgroundImage, missionId);
    }
    std::string toString() const;
};

// The data of a tip message; read only.
struct MessageTipsData {
    std::string type;
    std::string tip;
    std::optional<std::vector<std::string>> slotTexts;  // "slots"

    static MessageTipsData fromJson(const Json& j);
};

} // namespace korvella::models
