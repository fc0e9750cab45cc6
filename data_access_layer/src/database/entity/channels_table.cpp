#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& channels() {
  using namespace columns;
  static const TableSpec definition{
      "channels",
      {required("channel_id", "channelId", "TEXT"), required("community_id", "communityId", "TEXT"),
       withDefault("name", "name", "TEXT", "''"), required("type", "type", "INTEGER"),
       withDefault("parent_id", "parentId", "TEXT", "'0'"), withDefault("position", "position", "INTEGER", "0"),
       withDefault("description", "description", "TEXT", "''"),
       nullable("rate_limit_per_user", "rateLimitPerUser", "INTEGER"),
       nullable("media_properties", "mediaProperties", "TEXT"), nullable("link", "link", "TEXT"),
       required("flags", "flags", "INTEGER"), nullable("ban_expiry_time", "banExpiryTime", "INTEGER")},
      {"channel_id"}};
  return definition;
}

}  // namespace korvella::db::tables
