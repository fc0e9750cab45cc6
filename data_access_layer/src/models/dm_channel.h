/*
 * Defines the local record of a direct or group conversation, together with the flag bits, invite
 * modes and key-exchange state it holds. A DmChannelStruct is built from a service list item by
 * fromHttpResult, changed through copyWith, which returns a new value, and written by toJson.
 * SecurityInfo sits inside it as an optional part and can also be read back from JSON. Both
 * records are plain values that compare by content.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// Declared only by name, because get_direct_message_result.h includes this header for SecurityInfo
// and InviteMode, and including it back would form a cycle. Code that builds the argument of
// fromHttpResult needs that header too.
struct GetDirectMessageResult;

// Bits of a conversation's flags. Bit 31 is the service's (peer has voice
// forwarding off) and is never set by the client.
enum class DmFlags : int64_t { favorited = 1, disallowVoiceForwarding = 4 };
constexpr int64_t dmFlagsValue(DmFlags f) noexcept { return static_cast<int64_t>(f); }
// The flag comes first and the current value second; the result is returned, not stored.
// dmFlagsAdd(disallowVoiceForwarding, 1) gives 5, and removing favorited from 5 leaves 4.
constexpr int64_t dmFlagsAdd(DmFlags f, int64_t flags) noexcept { return flags | dmFlagsValue(f); }
constexpr int64_t dmFlagsRemove(DmFlags f, int64_t flags) noexcept { return flags & ~dmFlagsValue(f); }
// What the voice-forwarding update may send: the low 31 bits only.
constexpr int64_t dmFlagsClientMask(int64_t flags) noexcept { return flags & 0x7FFFFFFF; }

enum class InviteMode : uint8_t { all = 0, onlyOwner = 1, ownerConfirm = 2, unknown = 255 };
constexpr int inviteModeValue(InviteMode m) noexcept { return static_cast<int>(m); }
InviteMode inviteModeFromValue(int64_t code) noexcept;

enum class SecurityStatus : uint8_t { create = 0, normal = 1, destroy = 2, unknown = 255 };
constexpr int securityStatusValue(SecurityStatus s) noexcept { return static_cast<int>(s); }
SecurityStatus securityStatusFromValue(int64_t code) noexcept;

// Key-exchange state of an encrypted conversation.
struct SecurityInfo {
  std::string channelId;
  std::string fromUserId;
  std::string toUserId;
  SecurityStatus status = SecurityStatus::unknown;
  std::optional<std::string> fromPublicKey;
  std::optional<std::string> toPublicKey;
  std::optional<Duration> destructDuration;  // JSON "ttl"

  struct Changes {
    std::optional<std::string> channelId, fromUserId, toUserId;
    std::optional<SecurityStatus> status;
    // These fields are optional in the record itself, so they take Nullable; a plain std::optional
    // has just one empty state and serves the fields that must hold a value.
    Nullable<std::string> fromPublicKey, toPublicKey;
    Nullable<Duration> destructDuration;
  };
  SecurityInfo copyWith(const Changes& c) const;

  static SecurityInfo fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SecurityInfo&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// A conversation outside community channels. Its JSON is a local form: it has
// a writer but no reader.
struct DmChannelStruct {
  std::string channelId;
  std::string recipient;
  ChannelType type = ChannelType::directMessage;
  int64_t dmMuteMessage = 0;
  int64_t flags = 0;
  std::optional<int64_t> clearHistoryMessageId;
  std::optional<std::string> icon;
  std::optional<std::string> name;
  std::optional<std::string> ownerId;
  std::optional<std::vector<std::string>> avatarMembers;
  std::optional<int64_t> groupCount;
  // Three states: absent, false and true. A bare `if (groupJoined)` tests whether the value is
  // present, not whether it is true.
  std::optional<bool> groupJoined;
  std::optional<bool> groupApplied;
  std::optional<bool> closeInvite;
  bool hide = false;
  bool isAnonymous = false;  // JSON "private"
  std::optional<SecurityInfo> security;
  int64_t applyCount = 0;
  InviteMode inviteMode = InviteMode::all;
  bool hostOnlyShare = false;
  bool preemptiveDisabled = false;
  std::optional<std::vector<std::string>> adminIds;
  std::optional<QDateTime> banExpiryTime;
  std::optional<QDateTime> lastUpdateTime;  // JSON "top_sort"

  struct Changes {
    std::optional<std::string> channelId, recipient;
    std::optional<ChannelType> type;
    std::optional<int64_t> dmMuteMessage, flags;
    Nullable<int64_t> clearHistoryMessageId;
    Nullable<std::string> icon, name, ownerId;
    Nullable<std::vector<std::string>> avatarMembers;
    Nullable<int64_t> groupCount;
    Nullable<bool> groupJoined, groupApplied, closeInvite;
    std::optional<bool> hide, isAnonymous;
    Nullable<SecurityInfo> security;
    std::optional<int64_t> applyCount;
    std::optional<InviteMode> inviteMode;
    std::optional<bool> hostOnlyShare, preemptiveDisabled;
    Nullable<std::vector<std::string>> adminIds;
    Nullable<QDateTime> banExpiryTime, lastUpdateTime;
  };
  DmChannelStruct copyWith(const Changes& c) const;

  static DmChannelStruct fromHttpResult(const GetDirectMessageResult& item);
  Json toJson() const;
  // Defaulted, so a new field joins the comparison by itself. copyWith, toJson, hash and toString
  // are separate functions and have to be extended by hand.
  bool operator==(const DmChannelStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
