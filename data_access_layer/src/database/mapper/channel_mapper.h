// Rows of `channels`, `channel_overwrite_entity` and `roles`: companions,
// converters and the mappers to and from the shared records. Overwrites and
// roles have no row record of their own: a row reads as the shared record.
#pragma once

#include <optional>
#include <string>

#include "data_access_layer/src/database/mapper/mapper_support.h"
#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/channel_overwrite.h"
#include "data_access_layer/src/models/role.h"

namespace korvella::db {

// The channel type's code; unknown codes read as `unknown`.
struct ChannelTypeConvert {
  using Value = models::ChannelType;
  static SqlValue toSql(Value v) { return int64_t(models::channelTypeValue(v)); }
  static Value fromSql(const SqlValue& c);
};

// The voice settings as compact JSON text; a text that is not such an
// object fails the read.
struct MediaPropertiesConvert {
  using Value = models::MediaProperties;
  static SqlValue toSql(const Value& v) { return v.toJson().dump(); }
  static Value fromSql(const SqlValue& c);
};

// The role type's code; unknown codes read as `normal`.
struct CommunityRoleTypeConvert {
  using Value = models::CommunityRoleType;
  static SqlValue toSql(Value v) { return int64_t(models::communityRoleTypeValue(v)); }
  static Value fromSql(const SqlValue& c);
};

using PermissionsConvert = SqlBigIntConverter<uint64_t>;

struct ChannelEntity {
  std::string channelId;
  std::string communityId;
  std::string name;
  models::ChannelType type = models::ChannelType::unknown;
  std::string parentId = "0";
  int64_t position = 0;
  std::string description;
  std::optional<int64_t> rateLimitPerUser;
  std::optional<models::MediaProperties> mediaProperties;
  std::optional<std::string> link;
  int64_t flags = 0;
  std::optional<QDateTime> banExpiryTime;

  bool operator==(const ChannelEntity&) const = default;
  size_t hash() const;
  std::string toString() const;
  static ChannelEntity fromRow(const Row& row);
};

struct ChannelsCompanion {
  Slot<std::string> channelId;
  Slot<std::string> communityId;
  Slot<std::string> name;
  Slot<models::ChannelType> type;
  Slot<std::string> parentId;
  Slot<int64_t> position;
  Slot<std::string> description;
  Slot<int64_t> rateLimitPerUser;
  Slot<models::MediaProperties> mediaProperties;
  Slot<std::string> link;
  Slot<int64_t> flags;
  Slot<QDateTime> banExpiryTime;
  Slot<int64_t> rowid;

  bool operator==(const ChannelsCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct ChannelEntityX {
  // Empty overwrites and commands; the fields without a column absent.
  static models::ChannelPtr toChannel(const ChannelEntity& row);
};

struct ChannelStructX {
  // All twelve column slots present, nulls included.
  static ChannelsCompanion toCompanion(const models::ChannelStruct& channel);
};

struct ChannelOverwriteEntityCompanion {
  Slot<uint64_t> allow;
  Slot<uint64_t> deny;
  Slot<bool> isUser;
  Slot<std::string> channelId;
  Slot<std::string> id;
  Slot<int64_t> rowid;

  bool operator==(const ChannelOverwriteEntityCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct ChannelOverWriteX {
  static ChannelOverwriteEntityCompanion toCompanion(const models::ChannelOverwrite& overwrite);
};

models::ChannelOverwrite overwriteFromRow(const Row& row);

struct RolesCompanion {
  Slot<std::string> roleId;
  Slot<std::string> communityId;
  Slot<std::string> name;
  Slot<korvella::Color> color;
  Slot<bool> mentionable;
  Slot<bool> visible;
  Slot<uint64_t> permissions;
  Slot<int64_t> position;
  Slot<models::CommunityRoleType> type;
  Slot<int64_t> rowid;

  bool operator==(const RolesCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct RoleStructX {
  static RolesCompanion toCompanion(const models::RoleStruct& role);
};

models::RolePtr roleFromRow(const Row& row);

}  // namespace korvella::db
