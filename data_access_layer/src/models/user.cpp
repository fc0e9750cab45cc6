#include "data_access_layer/src/models/user.h"

#include <QtCore/QString>

namespace korvella::models {

namespace {

// "bot" and "logoff" hold a number; only 1 means true.
bool userNumericFlag(const Json& obj, std::string_view key) {
  const Json* v = rj::find(obj, key);
  if (!v) return false;
  if (!v->is_number()) rj::throwType(key, "number", *v);
  return rj::intOr(obj, key, 0) == 1;
}

std::vector<UserBadge> userBadgeList(const Json& obj, std::string_view key) {
  return rj::optRecordList<UserBadge>(obj, key).value_or(std::vector<UserBadge>{});
}

}  // namespace

// ---- UserBadge ----

UserBadge UserBadge::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "badge_id"), rj::requireString(json, "icon"), rj::optString(json, "description")};
}

Json UserBadge::toJson() const {
  Json out = Json::object();
  rj::put(out, "badge_id", badgeId);
  rj::put(out, "icon", icon);
  rj::put(out, "description", description);
  return out;
}

UserBadge UserBadge::copyWith(std::optional<std::string> badgeId_, std::optional<std::string> icon_,
                              Nullable<std::string> description_) const {
  return {keepOr(badgeId_, badgeId), keepOr(icon_, icon), description_.apply(description)};
}

size_t UserBadge::hash() const { return hashFields("UserBadge", badgeId, icon, description); }

std::string UserBadge::toString() const {
  return RecordText("UserBadge").add("badgeId", badgeId).add("icon", icon).add("description", description).str();
}

// ---- UserBadges ----

UserBadges UserBadges::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {userBadgeList(json, "community_badges"), userBadgeList(json, "user_badges")};
}

Json UserBadges::toJson() const {
  Json out = Json::object();
  Json a = Json::array(), b = Json::array();
  for (const auto& x : communityBadges) a.push_back(x.toJson());
  for (const auto& x : userBadges) b.push_back(x.toJson());
  out["community_badges"] = std::move(a);
  out["user_badges"] = std::move(b);
  return out;
}

UserBadges UserBadges::copyWith(std::optional<std::vector<UserBadge>> communityBadges_,
                                std::optional<std::vector<UserBadge>> userBadges_) const {
  return {keepOr(communityBadges_, communityBadges), keepOr(userBadges_, userBadges)};
}

size_t UserBadges::hash() const { return hashFields("UserBadges", communityBadges, userBadges); }

std::string UserBadges::toString() const {
  return RecordText("UserBadges").add("communityBadges", communityBadges).add("userBadges", userBadges).str();
}

// ---- ShowNftAddressConverter ----

std::vector<AddressInfo> ShowNftAddressConverter::fromJson(const std::optional<std::string>& value) {
  if (!value || QString::fromStdString(*value).trimmed().isEmpty()) return {};
  Json parsed = Json::parse(*value, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_array()) return {};
  std::vector<AddressInfo> out;
  try {
    for (const auto& el : parsed)
      if (el.is_object()) out.push_back(AddressInfo::fromJson(el));
  } catch (const std::exception&) {
    return {};
  }
  return out;
}

std::string ShowNftAddressConverter::toJson(const std::vector<AddressInfo>& list) {
  if (list.empty()) return "[]";
  Json arr = Json::array();
  for (const auto& a : list) arr.push_back(a.toJson());
  return arr.dump();
}

// ---- UserStruct ----

UserStruct UserStruct::fromJson(const Json& json) {
  rj::expectObject(json, "");
  UserStruct u;
  u.userId = rj::requireString(json, "user_id");
  u.nickname = rj::stringOr(json, "nickname");
  u.username = rj::stringOr(json, "username");
  u.avatar = rj::stringOr(json, "avatar");
  if (const Json* g = rj::find(json, "gender"); g && g->is_number())
    u.gender = genderFromValue(rj::intOr(json, "gender", 0));
  u.bannerImage = rj::optString(json, "banner_image");
  if (auto c = rj::optStrictInt(json, "banner_color")) u.bannerColor = ColorConverter::fromJson(*c);
  u.communityNickname = rj::optString(json, "community_nickname");
  u.introduction = rj::optString(json, "introduction");
  u.joinedAt = rj::optEpochSeconds(json, "joined_at");
  u.communityJoinedAt = rj::optEpochSeconds(json, "community_joined_at");
  u.bot = userNumericFlag(json, "bot");
  u.roleIds = rj::optStringList(json, "role_ids");
  u.communityMember = rj::optRecord<CommunityUserStruct>(json, "community_member");
  u.botCommands = rj::optRecordList<BotCommand>(json, "bot_commands");
  if (auto code = rj::optStrictInt(json, "relation")) {
    u.relation = relationTypeFromValue(*code);
    if (!u.relation) rj::throwUnsupported("relation", std::to_string(*code), {"0", "1", "2", "3", "4", "5"});
  }
  u.badges = rj::optRecord<UserBadges>(json, "badges");
  u.accountDeleted = userNumericFlag(json, "logoff");
  u.nftCardShow = rj::boolOr(json, "nft_card_show", false);
  u.phoneDiscoverable = rj::boolOr(json, "phone_discoverable", false);
  u.showNftAddress = ShowNftAddressConverter::fromJson(rj::optString(json, "show_nft_address"));
  u.avatarNft = rj::optString(json, "avatar_nft");
  u.groupJoined = rj::optBool(json, "group_joined");
  u.flags = rj::intOr(json, "flags", 0);
  return u;
}

Json UserStruct::toJson() const {
  Json out = Json::object();
  rj::put(out, "user_id", userId);
  rj::put(out, "nickname", nickname);
  rj::put(out, "username", username);
  rj::put(out, "avatar", avatar);
  rj::put(out, "gender", genderValue(gender));
  rj::put(out, "banner_image", bannerImage);
  if (bannerColor) out["banner_color"] = ColorConverter::toJson(*bannerColor);
  rj::put(out, "community_nickname", communityNickname);
  rj::put(out, "introduction", introduction);
  rj::putEpochSeconds(out, "joined_at", joinedAt);
  rj::putEpochSeconds(out, "community_joined_at", communityJoinedAt);
  rj::put(out, "bot", bot ? 1 : 0);
  rj::put(out, "role_ids", roleIds);
  if (communityMember) out["community_member"] = communityMember->toJson();
  if (botCommands) {
    Json arr = Json::array();
    for (const auto& c : *botCommands) arr.push_back(c.toJson());
    out["bot_commands"] = std::move(arr);
  }
  if (relation) rj::put(out, "relation", relationTypeValue(*relation));
  if (badges) out["badges"] = badges->toJson();
  rj::put(out, "logoff", accountDeleted ? 1 : 0);
  rj::put(out, "nft_card_show", nftCardShow);
  rj::put(out, "phone_discoverable", phoneDiscoverable);
  if (showNftAddress) rj::put(out, "show_nft_address", ShowNftAddressConverter::toJson(*showNftAddress));
  rj::put(out, "avatar_nft", avatarNft);
  rj::put(out, "group_joined", groupJoined);
  rj::put(out, "flags", flags);
  return out;
}

UserStruct UserStruct::copyWith(const Changes& c) const {
  UserStruct u;
  u.userId = keepOr(c.userId, userId);
  u.nickname = keepOr(c.nickname, nickname);
  u.username = keepOr(c.username, username);
  u.avatar = keepOr(c.avatar, avatar);
  u.gender = keepOr(c.gender, gender);
  u.bannerImage = c.bannerImage.apply(bannerImage);
  u.bannerColor = c.bannerColor.apply(bannerColor);
  u.communityNickname = c.communityNickname.apply(communityNickname);
  u.introduction = c.introduction.apply(introduction);
  u.joinedAt = c.joinedAt.apply(joinedAt);
  u.communityJoinedAt = c.communityJoinedAt.apply(communityJoinedAt);
  u.bot = keepOr(c.bot, bot);
  u.roleIds = c.roleIds.apply(roleIds);
  u.communityMember = c.communityMember.apply(communityMember);
  u.botCommands = c.botCommands.apply(botCommands);
  u.relation = c.relation.apply(relation);
  u.badges = c.badges.apply(badges);
  u.accountDeleted = keepOr(c.accountDeleted, accountDeleted);
  u.nftCardShow = keepOr(c.nftCardShow, nftCardShow);
  u.phoneDiscoverable = keepOr(c.phoneDiscoverable, phoneDiscoverable);
  u.showNftAddress = c.showNftAddress.apply(showNftAddress);
  u.avatarNft = c.avatarNft.apply(avatarNft);
  u.groupJoined = c.groupJoined.apply(groupJoined);
  u.flags = keepOr(c.flags, flags);
  return u;
}

size_t UserStruct::hash() const {
  return hashFields("UserStruct", userId, nickname, username, avatar, gender, bannerImage, bannerColor,
                    communityNickname, introduction, joinedAt, communityJoinedAt, bot, roleIds, communityMember,
                    botCommands, relation, badges, accountDeleted, nftCardShow, phoneDiscoverable, showNftAddress,
                    avatarNft, groupJoined, flags);
}

std::string UserStruct::toString() const {
  return RecordText("UserStruct")
      .add("userId", userId)
      .add("nickname", nickname)
      .add("username", username)
      .add("avatar", avatar)
      .add("gender", gender)
      .add("bannerImage", bannerImage)
      .add("bannerColor", bannerColor)
      .add("communityNickname", communityNickname)
      .add("introduction", introduction)
      .add("joinedAt", timeText(joinedAt))
      .add("communityJoinedAt", timeText(communityJoinedAt))
      .add("bot", bot)
      .add("roleIds", roleIds)
      .add("communityMember", communityMember)
      .add("botCommands", botCommands)
      .add("relation", relation)
      .add("badges", badges)
      .add("accountDeleted", accountDeleted)
      .add("nftCardShow", nftCardShow)
      .add("phoneDiscoverable", phoneDiscoverable)
      .add("showNftAddress", showNftAddress)
      .add("avatarNft", avatarNft)
      .add("groupJoined", groupJoined)
      .add("flags", flags)
      .str();
}

}  // namespace korvella::models
