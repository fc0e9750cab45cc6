// Enumerations carried by message records and their parts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvella::models {

// Kind of a message. JSON and database carry the code; code 5 names no member.
enum class MessageType : std::uint8_t {
    text = 0, audio = 1, friend_ = 2, start = 3, userJoin = 4, call = 6, richText = 7,
    groupQuit = 8, groupName = 9, groupJoin = 10, groupIcon = 11, groupTransferOwner = 12,
    files = 13, tips = 14, checkIn = 15, awsCall = 16, selfDestructDurationChanged = 17,
    unknown = 255,
};
constexpr int messageTypeValue(MessageType t) noexcept { return static_cast<int>(t); }
// The member with this code, `unknown` when none has it.
MessageType messageTypeFromValue(std::int64_t code) noexcept;
bool isGroupOperate(MessageType t) noexcept;
// Whether the menu may offer a reply.
bool replyable(MessageType t) noexcept;
std::string_view messageTypeName(MessageType t) noexcept;

// Local send state. JSON carries the name, the database the index (declaration order).
enum class SendStatus : std::uint8_t { sendingWithoutLoading, sending, sent, failed, incomplete, reset };
std::string_view sendStatusName(SendStatus s) noexcept;
std::optional<SendStatus> sendStatusFromName(std::string_view name) noexcept;
const std::string& sendStatusSupportedValues();

// Server status. JSON carries the code (0, 2); the database the index (0, 1).
enum class MessageStatus : std::uint8_t { none, deleted };
constexpr int messageStatusCode(MessageStatus s) noexcept { return s == MessageStatus::deleted ? 2 : 0; }
std::optional<MessageStatus> messageStatusFromCode(std::int64_t code) noexcept;
std::string_view messageStatusName(MessageStatus s) noexcept;

// Bits of a message's flags.
enum class MessageFlag : std::uint8_t { ephemeral };
constexpr std::int64_t messageFlagValue(MessageFlag) noexcept { return 1; }
inline constexpr std::int64_t kMessageFlagEphemeral = 1;
inline constexpr std::int64_t kMessageFlagNoLinkPreview = 2;
inline constexpr std::int64_t kMessageFlagCollapsibleRichText = 8;
inline constexpr std::int64_t kMessageFlagPublished = 16;

// Rich-text size and title colour; JSON carries the name.
enum class RichTextSize : std::uint8_t { medium };
std::string_view richTextSizeName(RichTextSize s) noexcept;
std::optional<RichTextSize> richTextSizeFromName(std::string_view name) noexcept;

enum class RichTextTitleStyle : std::uint8_t { yellow, purple, pink, red, blue, green };
std::string_view richTextTitleStyleName(RichTextTitleStyle s) noexcept;
std::optional<RichTextTitleStyle> richTextTitleStyleFromName(std::string_view name) noexcept;

// Look of a component button; JSON carries the code, unknown codes read as `unknown`.
enum class ButtonBgStyleEnum : std::uint8_t {
    primary = 0, secondary = 1, success = 2, danger = 3, link = 4, premium = 5, unknown = 255,
};
ButtonBgStyleEnum buttonBgStyleFromValue(std::int64_t code) noexcept;
std::string_view buttonBgStyleName(ButtonBgStyleEnum s) noexcept;

// Kind of a component; JSON carries the code, unknown codes read as `unknown`.
enum class NotificationTypeEnum : std::uint8_t { row = 1, button = 2, input = 3, select = 4, unknown = 255 };
NotificationTypeEnum notificationTypeFromValue(std::int64_t code) noexcept;
std::string_view notificationTypeName(NotificationTypeEnum t) noexcept;

// Kind of a post card; JSON carries the name, any other string reads as `unknown`.
enum class PostAttachmentType : std::uint8_t { image, video, richText, unknown };
std::string_view postAttachmentTypeName(PostAttachmentType t) noexcept;
PostAttachmentType postTypeFromJson(std::string_view name) noexcept;

// "Enum.member" text forms, for logs.
std::string toString(MessageType t);
std::string toString(SendStatus s);
std::string toString(MessageStatus s);
std::string toString(RichTextSize s);
std::string toString(RichTextTitleStyle s);
std::string toString(ButtonBgStyleEnum s);
std::string toString(NotificationTypeEnum t);
std::string toString(PostAttachmentType t);

} // namespace korvella::models
