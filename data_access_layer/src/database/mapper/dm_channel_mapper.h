// Rows of `dm_channels` (read as the shared DmChannelStruct), `drafts` and
// `user_random_nickname`: companions, converters and mappers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/database/mapper/channel_mapper.h"
#include "data_access_layer/src/database/mapper/mapper_support.h"
#include "data_access_layer/src/models/dm_channel.h"

namespace korvella::db {

// The numeric value of the invite mode; unknown values read as `unknown`.
struct InviteModeConvert {
  using Value = models::InviteMode;
  static SqlValue toSql(Value v) { return int64_t(models::inviteModeValue(v)); }
  static Value fromSql(const SqlValue& c);
};

// Nullable by itself: null, the empty text and anything unreadable read as null.
struct SecurityInfoConverter {
  using Value = std::optional<models::SecurityInfo>;
  static SqlValue toSql(const Value& v);
  static Value fromSql(const SqlValue& c);
};

// Member ids: written as a JSON array of strings; read from that form or from
// an array of user objects (their ids); anything else reads as empty.
struct UserStructListConverter {
  using Value = std::vector<std::string>;
  static SqlValue toSql(const Value& ids);
  static Value fromSql(const SqlValue& c);
};

struct DmChannelsCompanion {
  Slot<std::string> channelId;
  Slot<std::string> recipient;
  Slot<models::ChannelType> type;
  Slot<int64_t> dmMuteMessage;
  Slot<int64_t> flags;
  Slot<int64_t> clearHistoryMessageId;
  Slot<std::string> icon;
  Slot<std::string> name;
  Slot<std::vector<std::string>> avatarMembers;
  Slot<std::string> ownerId;
  Slot<int64_t> groupCount;
  Slot<bool> groupJoined;
  Slot<bool> closeInvite;
  Slot<bool> hide;
  Slot<bool> isPrivate;  // column `private`
  Slot<models::SecurityInfo> security;
  Slot<models::InviteMode> inviteMode;
  Slot<bool> hostOnlyShare;
  Slot<bool> preemptiveDisabled;
  Slot<QDateTime> lastUpdateTime;
  Slot<std::vector<std::string>> adminIds;
  Slot<QDateTime> banExpiryTime;
  Slot<int64_t> rowid;

  bool operator==(const DmChannelsCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct DmChannelStructX {
  // Every column except group_count and group_joined.
  static DmChannelsCompanion toCompanion(const models::DmChannelStruct& channel);
};

// One row; `prefix` names the table in joined results ("dm_channels.").
models::DmChannelStruct dmChannelFromRow(const Row& row, const std::string& prefix = {});

struct DraftsCompanion;

struct Draft {
  std::string key;
  std::string content;
  std::optional<std::string> extra;
  std::optional<QDateTime> updateAt;

  bool operator==(const Draft&) const = default;
  std::string toString() const;
  // "updateAt" as ms since the epoch.
  Json toJson() const;
  // As insert values: key and content always, extra and updateAt when set.
  DraftsCompanion toCompanion() const;
  static Draft fromRow(const Row& row);
};

struct DraftsCompanion {
  Slot<std::string> key;
  Slot<std::string> content;
  Slot<std::string> extra;
  Slot<QDateTime> updateAt;
  Slot<int64_t> rowid;

  // The insert form: key and content required.
  static DraftsCompanion insert(std::string key, std::string content, Slot<std::string> extra = {},
                                Slot<QDateTime> updateAt = {});
  bool operator==(const DraftsCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct UserRandomNicknameData {
  std::string communityId;
  std::string userId;
  std::string name;

  bool operator==(const UserRandomNicknameData&) const = default;
  std::string toString() const;
  Json toJson() const;
  static UserRandomNicknameData fromRow(const Row& row);
};

struct UserRandomNicknameCompanion {
  Slot<std::string> communityId;
  Slot<std::string> userId;
  Slot<std::string> name;
  Slot<int64_t> rowid;

  bool operator==(const UserRandomNicknameCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

}  // namespace korvella::db
