// Rows of `users`: the companion, the bot-command list converter and the
// mappers between UserStruct and its partial row. The row record is the
// shared UserStruct itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/database/mapper/mapper_support.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::db {

// A list of bot commands as the JSON text of an array of command objects.
// Anything unreadable reads as an empty list, never an error.
struct BotCommandListConverter {
  using Value = std::vector<models::BotCommand>;
  static SqlValue toSql(const Value& list);
  static Value fromSql(const SqlValue& cell);
};

using GenderConvert = EnumIndexConverter<models::Gender, 3>;
using RelationConvert = EnumIndexConverter<models::RelationType, 6>;

struct UsersCompanion {
  Slot<std::string> userId;
  Slot<std::string> nickname;
  Slot<std::string> username;
  Slot<std::string> avatar;
  Slot<models::Gender> gender;
  Slot<std::string> bannerImage;
  Slot<korvella::Color> bannerColor;
  Slot<std::string> introduction;
  Slot<QDateTime> joinedAt;
  Slot<QDateTime> communityJoinedAt;
  Slot<bool> bot;
  Slot<std::vector<std::string>> roleIds;
  Slot<std::vector<models::BotCommand>> botCommands;
  Slot<models::RelationType> relation;
  Slot<bool> accountDeleted;
  Slot<bool> nftCardShow;
  Slot<bool> phoneDiscoverable;
  Slot<std::string> avatarNft;
  Slot<int64_t> flags;
  Slot<int64_t> rowid;

  bool operator==(const UsersCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct UserStructX {
  // Every column slot except the two join times and the row id.
  static UsersCompanion toCompanion(const models::UserStruct& user);
};

struct UserCompanionX {
  // A user from the companion alone; absent slots give the fallbacks.
  static models::UserStruct toUser(const UsersCompanion& companion);
  // The user with the present slots applied; the join times are always kept.
  static models::UserStruct mergeIntoUser(const UsersCompanion& companion, const models::UserStruct& user);
};

// One result row of `users`.
models::UserStruct userFromRow(const Row& row);

}  // namespace korvella::db
