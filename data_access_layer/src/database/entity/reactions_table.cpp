#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& reactions() {
  using namespace columns;
  static const TableSpec definition{"reactions",
                              {required("channel_id", "channelId", "TEXT"), required("message_id", "messageId", "INTEGER"),
                               required("name", "name", "TEXT"), boolean("me", "me", true, "0", false),
                               withDefault("count", "count", "INTEGER", "1")},
                              {"message_id", "name"}};
  return definition;
}

}  // namespace korvella::db::tables
