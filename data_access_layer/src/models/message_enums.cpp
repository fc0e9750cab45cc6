/*
 * Maps the message enumerations to and from the codes and names that records carry, and builds
 * their "Enum.member" log texts. Decoders check the input before casting; what they do not
 * recognise becomes an `unknown` member where the enum has one, and nullopt otherwise, which
 * leaves the choice to the caller. Send states and title styles share one name table for both
 * directions, so the order of those tables has to follow the enum declarations. Apart from
 * constant tables and texts there is no shared state.
 */
#include "data_access_layer/src/models/message_enums.h"

#include <array>

namespace korvella::models {

// The codes are listed singly because 5 lies inside the range but has no member. The check must
// precede the cast: MessageType is 8 bits wide, so an unchecked 256 would wrap to 0 and read as
// text.
MessageType messageTypeFromValue(std::int64_t code) noexcept {
    switch (code) {
    case 0: case 1: case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 10: case 11:
    case 12: case 13: case 14: case 15: case 16: case 17:
        return static_cast<MessageType>(code);
    default: return MessageType::unknown;
    }
}

// Covers the five group changes: join, quit, rename, new owner and new icon. userJoin is not among
// them.
bool isGroupOperate(MessageType t) noexcept {
    return t == MessageType::groupJoin || t == MessageType::groupQuit || t == MessageType::groupName ||
           t == MessageType::groupTransferOwner || t == MessageType::groupIcon;
}

bool replyable(MessageType t) noexcept {
    return t == MessageType::text || t == MessageType::richText || t == MessageType::files;
}

// The switch has no default, so a compiler that warns about unhandled members points out a new one
// here. The final return covers values that match no member. friend_ loses its underscore in the
// text, as only the C++ keyword requires it.
std::string_view messageTypeName(MessageType t) noexcept {
    switch (t) {
    case MessageType::text: return "text";
    case MessageType::audio: return "audio";
    case MessageType::friend_: return "friend";
    case MessageType::start: return "start";
    case MessageType::userJoin: return "userJoin";
    case MessageType::call: return "call";
    case MessageType::richText: return "richText";
    case MessageType::groupQuit: return "groupQuit";
    case MessageType::groupName: return "groupName";
    case MessageType::groupJoin: return "groupJoin";
    case MessageType::groupIcon: return "groupIcon";
    case MessageType::groupTransferOwner: return "groupTransferOwner";
    case MessageType::files: return "files";
    case MessageType::tips: return "tips";
    case MessageType::checkIn: return "checkIn";
    case MessageType::awsCall: return "awsCall";
    case MessageType::selfDestructDurationChanged: return "selfDestructDurationChanged";
    case MessageType::unknown: return "unknown";
    }
    return "unknown";
}

namespace message_enums_detail {
// Indexed by the enum value, so the order must be that of SendStatus: "sent" is at 2, as is
// SendStatus::sent. A swap here would change the meaning of names in JSON in both directions.
constexpr std::array<std::string_view, 6> kSendStatusNames = {
    "sendingWithoutLoading", "sending", "sent", "failed", "incomplete", "reset"};
// Follows the declaration order of RichTextTitleStyle in the same way, from yellow at 0 to green
// at 5.
constexpr std::array<std::string_view, 6> kTitleStyleNames = {"yellow", "purple", "pink", "red", "blue", "green"};
} // namespace message_enums_detail

// Needs a declared member, as the index is not range-checked.
std::string_view sendStatusName(SendStatus s) noexcept { return message_enums_detail::kSendStatusNames[static_cast<size_t>(s)]; }

// Exact, case-sensitive match whose position is the member: "failed" is found at 3 and gives
// SendStatus::failed, while "Failed" gives nullopt.
std::optional<SendStatus> sendStatusFromName(std::string_view name) noexcept {
    for (size_t i = 0; i < message_enums_detail::kSendStatusNames.size(); ++i)
        if (message_enums_detail::kSendStatusNames[i] == name) return static_cast<SendStatus>(i);
    return std::nullopt;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The text repeats kSendStatusNames by hand and has to change with it.
const std::string& sendStatusSupportedValues() {
    static const std::string text = "sendingWithoutLoading, sending, sent, failed, incomplete, reset";
    return text;
}

// Code and member value differ: deleted is 2 in JSON but 1 in the enum, so a plain cast would not
// do. Code 1 yields nullopt.
std::optional<MessageStatus> messageStatusFromCode(std::int64_t code) noexcept {
    if (code == 0) return MessageStatus::none;
    if (code == 2) return MessageStatus::deleted;
    return std::nullopt;
}

std::string_view messageStatusName(MessageStatus s) noexcept { return s == MessageStatus::deleted ? "deleted" : "none"; }

// The argument is ignored because medium is the only member; a second size needs a real lookup
// here and in richTextSizeFromName.
std::string_view richTextSizeName(RichTextSize) noexcept { return "medium"; }
std::optional<RichTextSize> richTextSizeFromName(std::string_view name) noexcept {
    if (name == "medium") return RichTextSize::medium;
    return std::nullopt;
}

std::string_view richTextTitleStyleName(RichTextTitleStyle s) noexcept { return message_enums_detail::kTitleStyleNames[static_cast<size_t>(s)]; }
std::optional<RichTextTitleStyle> richTextTitleStyleFromName(std::string_view name) noexcept {
    for (size_t i = 0; i < message_enums_detail::kTitleStyleNames.size(); ++i)
        if (message_enums_detail::kTitleStyleNames[i] == name) return static_cast<RichTextTitleStyle>(i);
    return std::nullopt;
}

// The codes 0 to 5 have no gap, so a range check is enough; 6 and -1 both give unknown. A new
// style with code 6 needs the upper bound raised.
ButtonBgStyleEnum buttonBgStyleFromValue(std::int64_t code) noexcept {
    if (code >= 0 && code <= 5) return static_cast<ButtonBgStyleEnum>(code);
    return ButtonBgStyleEnum::unknown;
}
std::string_view buttonBgStyleName(ButtonBgStyleEnum s) noexcept {
    switch (s) {
    case ButtonBgStyleEnum::primary: return "primary";
    case ButtonBgStyleEnum::secondary: return "secondary";
    case ButtonBgStyleEnum::success: return "success";
    case ButtonBgStyleEnum::danger: return "danger";
    case ButtonBgStyleEnum::link: return "link";
    case ButtonBgStyleEnum::premium: return "premium";
    case ButtonBgStyleEnum::unknown: return "unknown";
    }
    return "unknown";
}

// Members start at 1, so 0 is unknown too, unlike the button styles, where 0 is primary.
NotificationTypeEnum notificationTypeFromValue(std::int64_t code) noexcept {
    if (code >= 1 && code <= 4) return static_cast<NotificationTypeEnum>(code);
    return NotificationTypeEnum::unknown;
}
std::string_view notificationTypeName(NotificationTypeEnum t) noexcept {
    switch (t) {
    case NotificationTypeEnum::row: return "row";
    case NotificationTypeEnum::button: return "button";
    case NotificationTypeEnum::input: return "input";
    case NotificationTypeEnum::select: return "select";
    case NotificationTypeEnum::unknown: return "unknown";
    }
    return "unknown";
}

std::string_view postAttachmentTypeName(PostAttachmentType t) noexcept {
    switch (t) {
    case PostAttachmentType::image: return "image";
    case PostAttachmentType::video: return "video";
    case PostAttachmentType::richText: return "richText";
    case PostAttachmentType::unknown: return "unknown";
    }
    return "unknown";
}
// Inverse of postAttachmentTypeName for all four members, since "unknown" also ends in the
// fallback. The match is case-sensitive, so "richtext" reads as unknown.
PostAttachmentType postTypeFromJson(std::string_view name) noexcept {
    if (name == "image") return PostAttachmentType::image;
    if (name == "video") return PostAttachmentType::video;
    if (name == "richText") return PostAttachmentType::richText;
    return PostAttachmentType::unknown;
}

// The names are string_views, which are turned into std::string before being joined to the prefix.
// MessageType::friend_ gives "MessageType.friend".
std::string toString(MessageType t) { return "MessageType." + std::string(messageTypeName(t)); }
std::string toString(SendStatus s) { return "SendStatus." + std::string(sendStatusName(s)); }
std::string toString(MessageStatus s) { return "MessageStatus." + std::string(messageStatusName(s)); }
std::string toString(RichTextSize s) { return "RichTextSize." + std::string(richTextSizeName(s)); }
std::string toString(RichTextTitleStyle s) { return "RichTextTitleStyle." + std::string(richTextTitleStyleName(s)); }
std::string toString(ButtonBgStyleEnum s) { return "ButtonBgStyleEnum." + std::string(buttonBgStyleName(s)); }
std::string toString(NotificationTypeEnum t) { return "NotificationTypeEnum." + std::string(notificationTypeName(t)); }
std::string toString(PostAttachmentType t) { return "PostAttachmentType." + std::string(postAttachmentTypeName(t)); }

} // namespace korvella::models
