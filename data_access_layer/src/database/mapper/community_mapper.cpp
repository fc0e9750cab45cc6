#include "data_access_layer/src/database/mapper/community_mapper.h"

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::db {

std::string CommunityEntity::toString() const {
  return korvella::RecordText("CommunityEntity")
      .add("communityId", communityId)
      .add("description", description)
      .add("icon", icon)
      .add("name", name)
      .add("ownerId", ownerId)
      .add("memberCount", memberCount)
      .add("bannerImage", bannerImage)
      .add("welcomeChannel", welcomeChannel)
      .add("sendRandomWelcomeMsg", sendRandomWelcomeMsg)
      .add("invitePause", korvella::timeText(invitePause))
      .add("onboardingSteps", onboardingSteps)
      .add("claimRole", korvella::timeText(claimRole))
      .add("joinedAt", korvella::timeText(joinedAt))
      .add("flags", flags)
      .add("banExpiryTime", korvella::timeText(banExpiryTime))
      .add("exclusiveCode", exclusiveCode)
      .str();
}

CommunityEntity CommunityEntity::fromRow(const Row& row) {
  CommunityEntity e;
  e.communityId = row.get<TextColumn>("community_id");
  e.description = row.get<TextColumn>("description");
  e.icon = row.get<TextColumn>("icon");
  e.name = row.get<TextColumn>("name");
  e.ownerId = row.get<TextColumn>("owner_id");
  e.memberCount = row.get<NullableInt>("member_count");
  e.bannerImage = row.get<NullableText>("banner_image");
  e.welcomeChannel = row.get<NullableText>("welcome_channel");
  e.sendRandomWelcomeMsg = row.get<BoolColumn>("send_random_welcome_msg");
  e.invitePause = row.get<NullableDate>("invite_pause");
  e.onboardingSteps = row.get<IntColumn>("onboarding_steps");
  e.claimRole = row.get<NullableDate>("claim_role");
  e.joinedAt = row.get<NullableDate>("joined_at");
  e.flags = row.get<IntColumn>("flags");
  e.banExpiryTime = row.get<NullableDate>("ban_expiry_time");
  e.exclusiveCode = row.get<NullableText>("exclusive_code");
  return e;
}

RowValues CommunitiesCompanion::toValues() const {
  RowValues v;
  v.put<TextColumn>("community_id", communityId)
      .put<TextColumn>("description", description)
      .put<TextColumn>("icon", icon)
      .put<TextColumn>("name", name)
      .put<TextColumn>("owner_id", ownerId)
      .put<IntColumn>("member_count", memberCount)
      .put<TextColumn>("banner_image", bannerImage)
      .put<TextColumn>("welcome_channel", welcomeChannel)
      .put<BoolColumn>("send_random_welcome_msg", sendRandomWelcomeMsg)
      .put<SqlDateConverter>("invite_pause", invitePause)
      .put<IntColumn>("onboarding_steps", onboardingSteps)
      .put<SqlDateConverter>("claim_role", claimRole)
      .put<SqlDateConverter>("joined_at", joinedAt)
      .put<IntColumn>("flags", flags)
      .put<SqlDateConverter>("ban_expiry_time", banExpiryTime)
      .put<TextColumn>("exclusive_code", exclusiveCode);
  return v;
}

std::string CommunitiesCompanion::toString() const {
  return CompanionText("CommunitiesCompanion")
      .add("communityId", communityId)
      .add("description", description)
      .add("icon", icon)
      .add("name", name)
      .add("ownerId", ownerId)
      .add("memberCount", memberCount)
      .add("bannerImage", bannerImage)
      .add("welcomeChannel", welcomeChannel)
      .add("sendRandomWelcomeMsg", sendRandomWelcomeMsg)
      .add("invitePause", invitePause)
      .add("onboardingSteps", onboardingSteps)
      .add("claimRole", claimRole)
      .add("joinedAt", joinedAt)
      .add("flags", flags)
      .add("banExpiryTime", banExpiryTime)
      .add("exclusiveCode", exclusiveCode)
      .str();
}

models::CommunityStruct CommunityEntityX::toCommunity(const CommunityEntity& e) {
  models::CommunityStruct c;
  c.communityId = e.communityId;
  c.description = e.description;
  c.icon = e.icon;
  c.name = e.name;
  c.ownerId = e.ownerId;
  c.bannerImage = e.bannerImage;
  c.memberCount = e.memberCount;
  c.welcomeChannel = e.welcomeChannel;
  c.sendRandomWelcomeMsg = e.sendRandomWelcomeMsg;
  c.invitePause = e.invitePause;
  c.onboardingSteps = e.onboardingSteps;
  c.claimRole = e.claimRole;
  c.joinedAt = e.joinedAt;
  c.exclusiveCode = e.exclusiveCode;
  c.banExpiryTime = e.banExpiryTime;
  c.flags = e.flags;
  return c;
}

CommunitiesCompanion CommunityStructX::toCompanion(const models::CommunityStruct& c) {
  CommunitiesCompanion r;
  r.communityId = c.communityId;
  r.description = c.description;
  r.icon = c.icon;
  r.name = c.name;
  r.ownerId = c.ownerId;
  r.memberCount = Slot<int64_t>::of(c.memberCount);
  r.bannerImage = Slot<std::string>::of(c.bannerImage);
  r.welcomeChannel = Slot<std::string>::of(c.welcomeChannel);
  r.sendRandomWelcomeMsg = c.sendRandomWelcomeMsg;
  r.invitePause = Slot<QDateTime>::of(c.invitePause);
  r.onboardingSteps = c.onboardingSteps;
  r.claimRole = Slot<QDateTime>::of(c.claimRole);
  r.joinedAt = Slot<QDateTime>::of(c.joinedAt);
  r.flags = c.flags.value_or(0);
  r.banExpiryTime = Slot<QDateTime>::of(c.banExpiryTime);
  r.exclusiveCode = Slot<std::string>::of(c.exclusiveCode);
  return r;
}

std::string CommunityUsersEntity::toString() const {
  return korvella::RecordText("CommunityUsersEntity")
      .add("userId", userId)
      .add("communityId", communityId)
      .add("nickname", nickname)
      .add("roles", roles)
      .add("communicationDisableExpire", korvella::timeText(communicationDisableExpire))
      .str();
}

CommunityUsersEntity CommunityUsersEntity::fromRow(const Row& row) {
  return {row.get<TextColumn>("user_id"), row.get<TextColumn>("community_id"), row.get<NullableText>("nickname"),
          row.get<NullableListConverter<std::string>>("roles"),
          row.get<NullableDate>("communication_disable_expire")};
}

RowValues CommunityUsersCompanion::toValues() const {
  RowValues v;
  v.put<TextColumn>("user_id", userId)
      .put<TextColumn>("community_id", communityId)
      .put<TextColumn>("nickname", nickname)
      .put<ListConverter<std::string>>("roles", roles)
      .put<SqlDateConverter>("communication_disable_expire", communicationDisableExpire);
  return v;
}

std::string CommunityUsersCompanion::toString() const {
  return CompanionText("CommunityUsersCompanion")
      .add("userId", userId)
      .add("communityId", communityId)
      .add("nickname", nickname)
      .add("roles", roles)
      .add("communicationDisableExpire", communicationDisableExpire)
      .str();
}

CommunityUsersCompanion CommunityUsersX::toCompanion(const models::CommunityUserStruct& m, const std::string& userId,
                                                     const std::string& communityId) {
  return {userId, communityId, Slot<std::string>::of(m.nickname), Slot<std::vector<std::string>>::of(m.roles),
          Slot<QDateTime>::of(m.communicationDisableExpire)};
}

models::CommunityUserStruct CommunityUsersEntityX::toCommunityUsers(const CommunityUsersEntity& row) {
  models::CommunityUserStruct m;
  m.nickname = row.nickname;
  m.roles = row.roles;
  m.communicationDisableExpire = row.communicationDisableExpire;
  return m;
}

}  // namespace korvella::db
