// Rows of `communities` and `community_users`, their companions and the
// mappers to and from CommunityStruct and CommunityUserStruct.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/database/mapper/mapper_support.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/community_user.h"

namespace korvella::db {

struct CommunitiesCompanion;

struct CommunityEntity {
  std::string communityId;
  std::string description;
  std::string icon;
  std::string name;
  std::string ownerId;
  std::optional<int64_t> memberCount;
  std::optional<std::string> bannerImage;
  std::optional<std::string> welcomeChannel;
  bool sendRandomWelcomeMsg = true;
  std::optional<QDateTime> invitePause;
  int64_t onboardingSteps = -1;
  std::optional<QDateTime> claimRole;
  std::optional<QDateTime> joinedAt;
  int64_t flags = 0;
  std::optional<QDateTime> banExpiryTime;
  std::optional<std::string> exclusiveCode;

  bool operator==(const CommunityEntity&) const = default;
  std::string toString() const;
  static CommunityEntity fromRow(const Row& row);
};

struct CommunitiesCompanion {
  Slot<std::string> communityId;
  Slot<std::string> description;
  Slot<std::string> icon;
  Slot<std::string> name;
  Slot<std::string> ownerId;
  Slot<int64_t> memberCount;
  Slot<std::string> bannerImage;
  Slot<std::string> welcomeChannel;
  Slot<bool> sendRandomWelcomeMsg;
  Slot<QDateTime> invitePause;
  Slot<int64_t> onboardingSteps;
  Slot<QDateTime> claimRole;
  Slot<QDateTime> joinedAt;
  Slot<int64_t> flags;
  Slot<QDateTime> banExpiryTime;
  Slot<std::string> exclusiveCode;

  bool operator==(const CommunitiesCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct CommunityEntityX {
  // Channels empty; the fields without a column null.
  static models::CommunityStruct toCommunity(const CommunityEntity& row);
};

struct CommunityStructX {
  // All sixteen slots present; a null `flags` is written as 0.
  static CommunitiesCompanion toCompanion(const models::CommunityStruct& community);
};

struct CommunityUsersEntity {
  std::string userId;
  std::string communityId;
  std::optional<std::string> nickname;
  std::optional<std::vector<std::string>> roles;
  std::optional<QDateTime> communicationDisableExpire;

  bool operator==(const CommunityUsersEntity&) const = default;
  std::string toString() const;
  static CommunityUsersEntity fromRow(const Row& row);
};

struct CommunityUsersCompanion {
  Slot<std::string> userId;
  Slot<std::string> communityId;
  Slot<std::string> nickname;
  Slot<std::vector<std::string>> roles;
  Slot<QDateTime> communicationDisableExpire;

  bool operator==(const CommunityUsersCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct CommunityUsersX {
  static CommunityUsersCompanion toCompanion(const models::CommunityUserStruct& member, const std::string& userId,
                                             const std::string& communityId);
};

struct CommunityUsersEntityX {
  static models::CommunityUserStruct toCommunityUsers(const CommunityUsersEntity& row);
};

}  // namespace korvella::db
