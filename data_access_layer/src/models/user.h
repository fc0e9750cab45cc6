#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/address_info.h"
#include "data_access_layer/src/models/bot_command.h"
#include "data_access_layer/src/models/community_user.h"
#include "data_access_layer/src/models/record_support_extra.h"
#include "data_access_layer/src/models/relation_type.h"

namespace korvella::models {

// Stored by index and code alike: keep the order.
enum class Gender : uint8_t { unknown = 0, female = 1, male = 2 };
constexpr int genderValue(Gender g) noexcept { return static_cast<int>(g); }
constexpr Gender genderFromValue(int64_t code) noexcept {
  return (code == 1 || code == 2) ? static_cast<Gender>(code) : Gender::unknown;
}

struct UserBadge {
  std::string badgeId;
  std::string icon;
  std::optional<std::string> description;

  static UserBadge fromJson(const Json& json);
  Json toJson() const;
  UserBadge copyWith(std::optional<std::string> badgeId = {}, std::optional<std::string> icon = {},
                     Nullable<std::string> description = {}) const;
  bool operator==(const UserBadge&) const = default;
  size_t hash() const;
  std::string toString() const;
};

struct UserBadges {
  std::vector<UserBadge> communityBadges;
  std::vector<UserBadge> userBadges;

  static UserBadges fromJson(const Json& json);
  Json toJson() const;
  UserBadges copyWith(std::optional<std::vector<UserBadge>> communityBadges = {},
                      std::optional<std::vector<UserBadge>> userBadges = {}) const;
  bool operator==(const UserBadges&) const = default;
  size_t hash() const;
  std::string toString() const;
};

// The NFT wallet addresses a user shows travel as a string holding a JSON
// array; anything unreadable in that string gives an empty list.
struct ShowNftAddressConverter {
  static std::vector<AddressInfo> fromJson(const std::optional<std::string>& value);
  static std::string toJson(const std::vector<AddressInfo>& list);
};

struct UserStruct {
  std::string userId;
  std::string nickname;
  std::string username;
  std::string avatar;
  Gender gender = Gender::unknown;
  std::optional<std::string> bannerImage;
  std::optional<Color> bannerColor;
  std::optional<std::string> communityNickname;
  std::optional<std::string> introduction;
  std::optional<QDateTime> joinedAt;
  std::optional<QDateTime> communityJoinedAt;
  bool bot = false;
  std::optional<std::vector<std::string>> roleIds;
  std::optional<CommunityUserStruct> communityMember;
  std::optional<std::vector<BotCommand>> botCommands;
  std::optional<RelationType> relation;
  std::optional<UserBadges> badges;
  bool accountDeleted = false;  // JSON "logoff"
  bool nftCardShow = false;
  bool phoneDiscoverable = false;
  std::optional<std::vector<AddressInfo>> showNftAddress;  // read as an empty list, never absent
  std::optional<std::string> avatarNft;
  std::optional<bool> groupJoined;
  int64_t flags = 0;

  struct Changes {
    std::optional<std::string> userId, nickname, username, avatar;
    std::optional<Gender> gender;
    Nullable<std::string> bannerImage;
    Nullable<Color> bannerColor;
    Nullable<std::string> communityNickname, introduction;
    Nullable<QDateTime> joinedAt, communityJoinedAt;
    std::optional<bool> bot;
    Nullable<std::vector<std::string>> roleIds;
    Nullable<CommunityUserStruct> communityMember;
    Nullable<std::vector<BotCommand>> botCommands;
    Nullable<RelationType> relation;
    Nullable<UserBadges> badges;
    std::optional<bool> accountDeleted, nftCardShow, phoneDiscoverable;
    Nullable<std::vector<AddressInfo>> showNftAddress;
    Nullable<std::string> avatarNft;
    Nullable<bool> groupJoined;
    std::optional<int64_t> flags;
  };
  UserStruct copyWith(const Changes& c) const;

  static UserStruct fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const UserStruct&) const = default;
  size_t hash() const;
  std::string toString() const;
};

}  // namespace korvella::models
