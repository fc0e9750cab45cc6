#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& channelOverwriteEntity() {
  using namespace columns;
  static const TableSpec definition{"channel_overwrite_entity",
                              {required("allow", "allow", "TEXT"), required("deny", "deny", "TEXT"),
                               boolean("is_user", "isUser", true, "", true),
                               withDefault("channel_id", "channelId", "TEXT", "''"), required("id", "id", "TEXT")},
                              {"id", "channel_id"}};
  return definition;
}

}  // namespace korvella::db::tables
