#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community_user.h"
#include "data_access_layer/src/models/record_support_extra.h"
#include "data_access_layer/src/models/role.h"

namespace korvella::models {

// Community flag bits the settings screens switch.
enum class CommunityFlags : int64_t {
  embedCommunity = 8,
  publicCommunity = 16,
  publicCircle = 32,
  disableDirectMessage = 128,
  exclusiveInvite = 256,
};
constexpr int64_t communityFlagsValue(CommunityFlags f) noexcept { return static_cast<int64_t>(f); }
// flags (null counting as 0) with the member's bit set or cleared.
constexpr int64_t communityFlagsAdd(CommunityFlags f, std::optional<int64_t> flags) noexcept {
  return flags.value_or(0) | communityFlagsValue(f);
}
constexpr int64_t communityFlagsSwitch(CommunityFlags f, std::optional<int64_t> flags, bool on) noexcept {
  return on ? communityFlagsAdd(f, flags) : (flags.value_or(0) & ~communityFlagsValue(f));
}
// Private only when both privacy bits (1 and 2) are set.
constexpr bool communityIsPrivate(std::optional<int64_t> flags) noexcept { return (flags.value_or(0) & 3) == 3; }

// Fields shared by CommunityStruct and GetCommunityStruct; `myRoles` is only
// read and written by the latter.
struct CommunityFields {
  std::string communityId;
  std::string description;
  std::string icon;
  std::string name;
  std::string ownerId;
  std::optional<std::string> bannerImage;
  std::optional<int64_t> memberCount;
  std::optional<std::string> newCommunityName;
  std::optional<std::string> welcomeChannel;
  bool sendRandomWelcomeMsg = true;
  std::optional<std::vector<std::string>> guestVisibleChannels;
  std::vector<ChannelPtr> channels;  // read only, never written
  std::optional<std::vector<RolePtr>> privateRoles;
  std::optional<CommunityUserStruct> member;
  std::optional<QDateTime> invitePause;
  std::optional<int64_t> flags;
  std::optional<std::string> exclusiveCode;
  int64_t onboardingSteps = -1;
  std::optional<QDateTime> claimRole;
  std::optional<QDateTime> joinedAt;
  std::optional<QDateTime> banExpiryTime;

  // The exclusive invitation code is active only with bits 64 and 256 and a non-blank code.
  bool exclusiveInviteActive() const;
  bool isPrivate() const { return communityIsPrivate(flags); }
};

// copyWith arguments for the fields both community records share.
struct CommunityChanges {
  std::optional<std::string> communityId, description, icon, name, ownerId;
  Nullable<std::string> bannerImage;
  Nullable<int64_t> memberCount;
  Nullable<std::string> newCommunityName, welcomeChannel;
  std::optional<bool> sendRandomWelcomeMsg;
  Nullable<std::vector<std::string>> guestVisibleChannels;
  std::optional<std::vector<ChannelPtr>> channels;
  Nullable<std::vector<RolePtr>> privateRoles;
  Nullable<CommunityUserStruct> member;
  Nullable<QDateTime> invitePause;
  Nullable<int64_t> flags;
  Nullable<std::string> exclusiveCode;
  std::optional<int64_t> onboardingSteps;
  Nullable<QDateTime> claimRole, joinedAt, banExpiryTime;
};

struct CommunityStruct : CommunityFields {
  CommunityStruct copyWith(const CommunityChanges& c) const;
  static CommunityStruct fromJson(const Json& json);
  Json toJson() const;
  // Channels and roles are identity records: equal when they are the same instances.
  bool operator==(const CommunityStruct& o) const;
  size_t hash() const;
  std::string toString() const;
};

struct GetCommunityStruct : CommunityFields {
  std::optional<std::vector<std::string>> myRoles;

  GetCommunityStruct copyWith(const CommunityChanges& c, Nullable<std::vector<std::string>> myRoles = {}) const;
  static GetCommunityStruct fromJson(const Json& json);
  Json toJson() const;
  CommunityStruct toCommunityStruct(std::optional<std::vector<std::string>> fallbackGuestVisibleChannels = {}) const;
  bool operator==(const GetCommunityStruct& o) const;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
