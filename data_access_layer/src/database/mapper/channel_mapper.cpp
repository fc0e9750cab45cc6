#include "data_access_layer/src/database/mapper/channel_mapper.h"

#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::db {

models::ChannelType ChannelTypeConvert::fromSql(const SqlValue& c) {
  return models::channelTypeFromValue(convert::requireInteger(c, "ChannelTypeConvert"));
}

models::MediaProperties MediaPropertiesConvert::fromSql(const SqlValue& c) {
  const Json json = convert::parseJson(convert::requireText(c, "MediaPropertiesConvert"), "MediaPropertiesConvert");
  if (!json.is_object()) convert::fail("MediaPropertiesConvert: the stored JSON is not an object");
  try {
    return models::MediaProperties::fromJson(json);
  } catch (const std::exception& e) {
    convert::fail(std::string("MediaPropertiesConvert: ") + e.what());
  }
}

models::CommunityRoleType CommunityRoleTypeConvert::fromSql(const SqlValue& c) {
  return models::communityRoleTypeFromValue(convert::requireInteger(c, "CommunityRoleTypeConvert"));
}

size_t ChannelEntity::hash() const {
  return korvella::hashFields("ChannelEntity", channelId, communityId, name, int(type), parentId, position,
                              description, rateLimitPerUser, mediaProperties, link, flags, banExpiryTime);
}

std::string ChannelEntity::toString() const {
  return korvella::RecordText("ChannelEntity")
      .add("channelId", channelId)
      .add("communityId", communityId)
      .add("name", name)
      .add("type", std::string(models::channelTypeName(type)))
      .add("parentId", parentId)
      .add("position", position)
      .add("description", description)
      .add("rateLimitPerUser", rateLimitPerUser)
      .add("mediaProperties", mediaProperties)
      .add("link", link)
      .add("flags", flags)
      .add("banExpiryTime", korvella::timeText(banExpiryTime))
      .str();
}

ChannelEntity ChannelEntity::fromRow(const Row& row) {
  ChannelEntity e;
  e.channelId = row.get<TextColumn>("channel_id");
  e.communityId = row.get<TextColumn>("community_id");
  e.name = row.get<TextColumn>("name");
  e.type = row.get<ChannelTypeConvert>("type");
  e.parentId = row.get<TextColumn>("parent_id");
  e.position = row.get<IntColumn>("position");
  e.description = row.get<TextColumn>("description");
  e.rateLimitPerUser = row.get<NullableInt>("rate_limit_per_user");
  e.mediaProperties = row.get<Nullable<MediaPropertiesConvert>>("media_properties");
  e.link = row.get<NullableText>("link");
  e.flags = row.get<IntColumn>("flags");
  e.banExpiryTime = row.get<NullableDate>("ban_expiry_time");
  return e;
}

RowValues ChannelsCompanion::toValues() const {
  RowValues v;
  v.put<TextColumn>("channel_id", channelId)
      .put<TextColumn>("community_id", communityId)
      .put<TextColumn>("name", name)
      .put<ChannelTypeConvert>("type", type)
      .put<TextColumn>("parent_id", parentId)
      .put<IntColumn>("position", position)
      .put<TextColumn>("description", description)
      .put<IntColumn>("rate_limit_per_user", rateLimitPerUser)
      .put<MediaPropertiesConvert>("media_properties", mediaProperties)
      .put<TextColumn>("link", link)
      .put<IntColumn>("flags", flags)
      .put<SqlDateConverter>("ban_expiry_time", banExpiryTime)
      .put<IntColumn>("rowid", rowid);
  return v;
}

std::string ChannelsCompanion::toString() const {
  return CompanionText("ChannelsCompanion")
      .add("channelId", channelId)
      .add("communityId", communityId)
      .add("name", name)
      .add("type", type)
      .add("parentId", parentId)
      .add("position", position)
      .add("description", description)
      .add("rateLimitPerUser", rateLimitPerUser)
      .add("mediaProperties", mediaProperties)
      .add("link", link)
      .add("flags", flags)
      .add("banExpiryTime", banExpiryTime)
      .add("rowid", rowid)
      .str();
}

models::ChannelPtr ChannelEntityX::toChannel(const ChannelEntity& e) {
  auto c = std::make_shared<models::ChannelStruct>();
  c->channelId = e.channelId;
  c->communityId = e.communityId;
  c->name = e.name;
  c->type = e.type;
  c->parentId = e.parentId;
  c->position = e.position;
  c->description = e.description;
  c->rateLimitPerUser = e.rateLimitPerUser;
  c->mediaProperties = e.mediaProperties;
  c->link = e.link;
  c->flags = e.flags;
  c->banExpiryTime = e.banExpiryTime;
  return c;
}

ChannelsCompanion ChannelStructX::toCompanion(const models::ChannelStruct& c) {
  ChannelsCompanion r;
  r.channelId = c.channelId;
  r.communityId = c.communityId;
  r.name = c.name;
  r.type = c.type;
  r.parentId = c.parentId;
  r.position = c.position;
  r.description = c.description;
  r.rateLimitPerUser = Slot<int64_t>::of(c.rateLimitPerUser);
  r.mediaProperties = Slot<models::MediaProperties>::of(c.mediaProperties);
  r.link = Slot<std::string>::of(c.link);
  r.flags = c.flags;
  r.banExpiryTime = Slot<QDateTime>::of(c.banExpiryTime);
  return r;
}

RowValues ChannelOverwriteEntityCompanion::toValues() const {
  RowValues v;
  v.put<PermissionsConvert>("allow", allow)
      .put<PermissionsConvert>("deny", deny)
      .put<BoolColumn>("is_user", isUser)
      .put<TextColumn>("channel_id", channelId)
      .put<TextColumn>("id", id)
      .put<IntColumn>("rowid", rowid);
  return v;
}

std::string ChannelOverwriteEntityCompanion::toString() const {
  return CompanionText("ChannelOverwriteEntityCompanion")
      .add("allow", allow)
      .add("deny", deny)
      .add("isUser", isUser)
      .add("channelId", channelId)
      .add("id", id)
      .add("rowid", rowid)
      .str();
}

ChannelOverwriteEntityCompanion ChannelOverWriteX::toCompanion(const models::ChannelOverwrite& o) {
  ChannelOverwriteEntityCompanion r;
  r.allow = o.allow;
  r.deny = o.deny;
  r.isUser = o.isUser;
  r.channelId = o.channelId;
  r.id = o.id;
  return r;
}

models::ChannelOverwrite overwriteFromRow(const Row& row) {
  models::ChannelOverwrite o;
  o.allow = row.get<PermissionsConvert>("allow");
  o.deny = row.get<PermissionsConvert>("deny");
  o.isUser = row.get<BoolColumn>("is_user");
  o.id = row.get<TextColumn>("id");
  o.channelId = row.get<TextColumn>("channel_id");
  return o;
}

RowValues RolesCompanion::toValues() const {
  RowValues v;
  v.put<TextColumn>("role_id", roleId)
      .put<TextColumn>("community_id", communityId)
      .put<TextColumn>("name", name)
      .put<ColorConvert>("color", color)
      .put<BoolColumn>("mentionable", mentionable)
      .put<BoolColumn>("visible", visible)
      .put<PermissionsConvert>("permissions", permissions)
      .put<IntColumn>("position", position)
      .put<CommunityRoleTypeConvert>("type", type)
      .put<IntColumn>("rowid", rowid);
  return v;
}

std::string RolesCompanion::toString() const {
  return CompanionText("RolesCompanion")
      .add("roleId", roleId)
      .add("communityId", communityId)
      .add("name", name)
      .add("color", color)
      .add("mentionable", mentionable)
      .add("visible", visible)
      .add("permissions", permissions)
      .add("position", position)
      .add("type", type)
      .add("rowid", rowid)
      .str();
}

RolesCompanion RoleStructX::toCompanion(const models::RoleStruct& role) {
  RolesCompanion r;
  r.roleId = role.roleId;
  r.communityId = role.communityId;
  r.name = role.name;
  r.color = role.color;
  r.mentionable = role.mentionable;
  r.visible = role.visible;
  r.permissions = role.permissions;
  r.position = role.position;
  r.type = role.type;
  return r;
}

models::RolePtr roleFromRow(const Row& row) {
  auto r = std::make_shared<models::RoleStruct>();
  r->communityId = row.get<TextColumn>("community_id");
  r->roleId = row.get<TextColumn>("role_id");
  r->name = row.get<TextColumn>("name");
  r->color = row.get<ColorConvert>("color");
  r->mentionable = row.get<BoolColumn>("mentionable");
  r->visible = row.get<BoolColumn>("visible");
  r->permissions = row.get<PermissionsConvert>("permissions");
  r->position = row.get<IntColumn>("position");
  r->type = row.get<CommunityRoleTypeConvert>("type");
  return r;
}

}  // namespace korvella::db
