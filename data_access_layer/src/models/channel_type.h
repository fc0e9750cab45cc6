#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvella::models {

// Channel kind. The integer codes are shared by the HTTP API, the event socket, the local
// database and the key-value boxes, so they never change. Codes 16-126 and 128-254 name no
// member; anything outside the table reads as `unknown`.
enum class ChannelType : std::uint8_t {
  text = 0,
  voice = 1,
  unused = 2,
  directMessage = 3,
  groupChat = 4,
  circle = 5,
  forum = 6,
  announcement = 7,
  systemMessage = 8,
  communityNotice = 9,
  circleNotice = 10,
  activityNotice = 11,
  topic = 12,
  link = 13,
  crypto = 14,
  event = 15,
  category = 127,
  unknown = 255,
};

// Every member in declaration order.
inline constexpr ChannelType kAllChannelTypes[] = {
    ChannelType::text,          ChannelType::voice,
    ChannelType::unused,        ChannelType::directMessage,
    ChannelType::groupChat,     ChannelType::circle,
    ChannelType::forum,         ChannelType::announcement,
    ChannelType::systemMessage, ChannelType::communityNotice,
    ChannelType::circleNotice,  ChannelType::activityNotice,
    ChannelType::topic,         ChannelType::link,
    ChannelType::crypto,        ChannelType::event,
    ChannelType::category,      ChannelType::unknown,
};

// The member's wire code.
constexpr int channelTypeValue(ChannelType t) noexcept { return static_cast<int>(t); }

// The member whose code equals `code`; `unknown` when none does. Never fails.
ChannelType channelTypeFromValue(std::int64_t code) noexcept;

// Strict lookup: the member for `code`, or nothing when the code is not in the table.
std::optional<ChannelType> channelTypeFromValueStrict(std::int64_t code) noexcept;

// Conversations that live in the direct-message list and carry text messages.
constexpr bool channelTypeIsDmText(ChannelType t) noexcept {
  return t == ChannelType::directMessage || t == ChannelType::crypto || t == ChannelType::groupChat;
}

// The member's name as written in code ("text", "directMessage", ...).
std::string_view channelTypeName(ChannelType t) noexcept;

// "0, 1, 2, ..., 15, 127, 255": the codes of the table, for decode error texts.
const std::string& channelTypeSupportedValues();

// Extension-style access mirroring the record library's naming.
struct ChannelTypeX {
  static constexpr int value(ChannelType t) noexcept { return channelTypeValue(t); }
  static constexpr bool isDmText(ChannelType t) noexcept { return channelTypeIsDmText(t); }
};

}  // namespace korvella::models
