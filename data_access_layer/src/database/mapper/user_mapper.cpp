/*
 * Moves users between the shared UserStruct, the partial row UsersCompanion and result rows, and
 * stores bot commands as JSON text. A save goes through toCompanion and then toValues; a read goes
 * through userFromRow. UserCompanionX works in the other direction, building a user from a
 * companion or laying its present slots over an existing user. Required fields treat a null slot
 * like an absent one, while optional fields let a null slot clear the value.
 */
#include "data_access_layer/src/database/mapper/user_mapper.h"

namespace korvella::db {

SqlValue BotCommandListConverter::toSql(const Value& list) {
  // Starting from an explicit array makes an empty list store as [] and not as JSON null.
  Json array = Json::array();
  for (const auto& command : list) array.push_back(command.toJson());
  return array.dump();
}

// The result is all or nothing: one bad element discards the commands already converted. For
// example, an array holding a command object, the number 5 and another object reads as an empty
// list, not as one or two commands.
BotCommandListConverter::Value BotCommandListConverter::fromSql(const SqlValue& cell) {
  const auto* text = std::get_if<std::string>(&cell);
  // A null or numeric cell holds no string, so it ends here together with empty text, before the
  // parser sees it.
  if (!text || text->empty()) return {};
  try {
    const Json json = Json::parse(*text);
    if (!json.is_array()) return {};
    Value out;
    out.reserve(json.size());
    for (const auto& element : json) {
      if (!element.is_object()) return {};
      out.push_back(models::BotCommand::fromJson(element));
    }
    return out;
  } catch (const std::exception&) {
    // Takes in both malformed JSON and a command object that fromJson rejects by throwing, so one
    // damaged cell does not stop the rest of the user from loading.
    return {};
  }
}

RowValues UsersCompanion::toValues() const {
  RowValues v;
  // The column names must match the users table. The rowid entry is the implicit SQLite row id,
  // separate from the TEXT key user_id.
  v.put<TextColumn>("user_id", userId)
      .put<TextColumn>("nickname", nickname)
      .put<TextColumn>("username", username)
      .put<TextColumn>("avatar", avatar)
      .put<GenderConvert>("gender", gender)
      .put<TextColumn>("banner_image", bannerImage)
      .put<ColorConvert>("banner_color", bannerColor)
      .put<TextColumn>("introduction", introduction)
      .put<SqlDateConverter>("joined_at", joinedAt)
      .put<SqlDateConverter>("community_joined_at", communityJoinedAt)
      .put<BoolColumn>("bot", bot)
      .put<ListConverter<std::string>>("role_ids", roleIds)
      .put<BotCommandListConverter>("bot_commands", botCommands)
      .put<RelationConvert>("relation", relation)
      .put<BoolColumn>("account_deleted", accountDeleted)
      .put<BoolColumn>("nft_card_show", nftCardShow)
      .put<BoolColumn>("phone_discoverable", phoneDiscoverable)
      .put<TextColumn>("avatar_nft", avatarNft)
      .put<IntColumn>("flags", flags)
      .put<IntColumn>("rowid", rowid);
  return v;
}

std::string UsersCompanion::toString() const {
  return CompanionText("UsersCompanion")
      .add("userId", userId)
      .add("nickname", nickname)
      .add("username", username)
      .add("avatar", avatar)
      .add("gender", gender)
      .add("bannerImage", bannerImage)
      .add("bannerColor", bannerColor)
      .add("introduction", introduction)
      .add("joinedAt", joinedAt)
      .add("communityJoinedAt", communityJoinedAt)
      .add("bot", bot)
      .add("roleIds", roleIds)
      .add("botCommands", botCommands)
      .add("relation", relation)
      .add("accountDeleted", accountDeleted)
      .add("nftCardShow", nftCardShow)
      .add("phoneDiscoverable", phoneDiscoverable)
      .add("avatarNft", avatarNft)
      .add("flags", flags)
      .add("rowid", rowid)
      .str();
}

// The join times are left absent even when the user has them, so a user read by userFromRow and
// turned into a companion no longer carries them. Optional fields go through Slot::of, which keeps
// a null as a present null.
UsersCompanion UserStructX::toCompanion(const models::UserStruct& u) {
  UsersCompanion c;
  c.userId = u.userId;
  c.nickname = u.nickname;
  c.username = u.username;
  c.avatar = u.avatar;
  c.gender = u.gender;
  c.bannerImage = Slot<std::string>::of(u.bannerImage);
  c.bannerColor = Slot<korvella::Color>::of(u.bannerColor);
  c.introduction = Slot<std::string>::of(u.introduction);
  c.bot = u.bot;
  c.roleIds = Slot<std::vector<std::string>>::of(u.roleIds);
  c.botCommands = Slot<std::vector<models::BotCommand>>::of(u.botCommands);
  c.relation = Slot<models::RelationType>::of(u.relation);
  c.accountDeleted = u.accountDeleted;
  c.nftCardShow = u.nftCardShow;
  c.phoneDiscoverable = u.phoneDiscoverable;
  c.avatarNft = Slot<std::string>::of(u.avatarNft);
  c.flags = u.flags;
  return c;
}

namespace {

// For fields that cannot hold null: absent and present-null both give the fallback. With a null
// nickname slot and the current name Ann, the result is Ann.
template <class T>
T userSlotOr(const Slot<T>& slot, T fallback) {
  return slot.present() && !slot.isNull() ? slot.value() : std::move(fallback);
}

// Present: the slot's value or null; absent: the current value.
template <class T>
std::optional<T> userSlotApplied(const Slot<T>& slot, std::optional<T> current) {
  // The present() test separates leaving a value alone from clearing it. If the current banner
  // image is set, an absent slot keeps it, a null slot removes it and a filled slot replaces it.
  return slot.present() ? slot.optional() : std::move(current);
}

}  // namespace

models::UserStruct UserCompanionX::toUser(const UsersCompanion& c) {
  models::UserStruct u;
  u.userId = userSlotOr(c.userId, std::string());
  u.nickname = userSlotOr(c.nickname, std::string());
  u.username = userSlotOr(c.username, std::string());
  u.avatar = userSlotOr(c.avatar, std::string());
  u.gender = userSlotOr(c.gender, models::Gender::unknown);
  // For the optional fields, absent and null slots both end up as null, since there is no earlier
  // user to fall back on. The join time slots are not read here, even when present.
  u.bannerImage = c.bannerImage.optional();
  u.bannerColor = c.bannerColor.optional();
  u.introduction = c.introduction.optional();
  u.bot = userSlotOr(c.bot, false);
  u.roleIds = c.roleIds.optional();
  u.botCommands = c.botCommands.optional();
  u.relation = c.relation.optional();
  u.accountDeleted = userSlotOr(c.accountDeleted, false);
  u.nftCardShow = userSlotOr(c.nftCardShow, false);
  u.phoneDiscoverable = userSlotOr(c.phoneDiscoverable, false);
  u.avatarNft = c.avatarNft.optional();
  u.flags = userSlotOr(c.flags, int64_t(0));
  u.showNftAddress = std::nullopt;
  return u;
}

models::UserStruct UserCompanionX::mergeIntoUser(const UsersCompanion& c, const models::UserStruct& user) {
  // Starting from a full copy is what carries over the join times and showNftAddress, which no
  // line below touches.
  models::UserStruct u = user;
  // The helper takes its fallback by value, so its move empties that copy and not the field of u
  // being assigned.
  u.userId = userSlotOr(c.userId, u.userId);
  u.nickname = userSlotOr(c.nickname, u.nickname);
  u.username = userSlotOr(c.username, u.username);
  u.avatar = userSlotOr(c.avatar, u.avatar);
  u.gender = userSlotOr(c.gender, u.gender);
  u.bannerImage = userSlotApplied(c.bannerImage, u.bannerImage);
  u.bannerColor = userSlotApplied(c.bannerColor, u.bannerColor);
  u.introduction = userSlotApplied(c.introduction, u.introduction);
  u.bot = userSlotOr(c.bot, u.bot);
  u.roleIds = userSlotApplied(c.roleIds, u.roleIds);
  u.botCommands = userSlotApplied(c.botCommands, u.botCommands);
  u.relation = userSlotApplied(c.relation, u.relation);
  u.accountDeleted = userSlotOr(c.accountDeleted, u.accountDeleted);
  u.nftCardShow = userSlotOr(c.nftCardShow, u.nftCardShow);
  u.phoneDiscoverable = userSlotOr(c.phoneDiscoverable, u.phoneDiscoverable);
  u.avatarNft = userSlotApplied(c.avatarNft, u.avatarNft);
  u.flags = userSlotOr(c.flags, u.flags);
  return u;
}

// Cells are found by column name, so the order of columns in the query does not matter. Unlike the
// companion mappers, this one does fill the join times.
models::UserStruct userFromRow(const Row& row) {
  models::UserStruct u;
  u.userId = row.get<TextColumn>("user_id");
  u.nickname = row.get<TextColumn>("nickname");
  u.username = row.get<TextColumn>("username");
  u.avatar = row.get<TextColumn>("avatar");
  u.gender = row.get<GenderConvert>("gender");
  u.bot = row.get<BoolColumn>("bot");
  u.accountDeleted = row.get<BoolColumn>("account_deleted");
  u.nftCardShow = row.get<BoolColumn>("nft_card_show");
  u.phoneDiscoverable = row.get<BoolColumn>("phone_discoverable");
  u.flags = row.get<IntColumn>("flags");
  // From here on the columns may be NULL in the table, so each goes through a nullable converter
  // into an optional field. The columns read above are all NOT NULL.
  u.relation = row.get<Nullable<RelationConvert>>("relation");
  u.bannerImage = row.get<NullableText>("banner_image");
  u.introduction = row.get<NullableText>("introduction");
  u.avatarNft = row.get<NullableText>("avatar_nft");
  u.bannerColor = row.get<Nullable<ColorConvert>>("banner_color");
  u.joinedAt = row.get<NullableDate>("joined_at");
  u.communityJoinedAt = row.get<NullableDate>("community_joined_at");
  u.roleIds = row.get<NullableListConverter<std::string>>("role_ids");
  u.botCommands = row.get<Nullable<BotCommandListConverter>>("bot_commands");
  // No column of users backs this field, so a user loaded from the database has it null.
  u.showNftAddress = std::nullopt;
  return u;
}

}  // namespace korvella::db
