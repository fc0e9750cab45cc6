// One interactive element of a bot message (row, button, input, select),
// possibly holding nested elements; also carries post-card data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/message_enums.h"
#include "data_access_layer/src/models/record_support.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::models {

struct Components {
    bool disable = false;
    int64_t eventId = 0;
    std::optional<std::string> label;
    std::optional<std::string> cover;
    PostAttachmentType postType = PostAttachmentType::image;
    std::optional<std::vector<UserStruct>> users;
    std::optional<std::string> title;
    ButtonBgStyleEnum style = ButtonBgStyleEnum::primary;
    NotificationTypeEnum type = NotificationTypeEnum::button;
    std::optional<std::string> url;
    std::vector<Components> components;

    struct Changes {
        std::optional<bool> disable;
        std::optional<int64_t> eventId;
        Nullable<std::string> label;
        Nullable<std::string> cover;
        std::optional<PostAttachmentType> postType;
        Nullable<std::vector<UserStruct>> users;
        Nullable<std::string> title;
        std::optional<ButtonBgStyleEnum> style;
        std::optional<NotificationTypeEnum> type;
        Nullable<std::string> url;
        std::optional<std::vector<Components>> components;
    };
    Components copyWith(const Changes& c) const;

    // Nested elements deeper than kMaxDepth are a Type error.
    static constexpr int kMaxDepth = 64;
    static Components fromJson(const Json& j, int depth = 0);
    Json toJson() const;
    bool operator==(const Components&) const;
    size_t hash() const;
    std::string toString() const;
};

} // namespace korvella::models
