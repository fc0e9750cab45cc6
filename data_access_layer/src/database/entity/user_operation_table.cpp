#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& userOperation() {
  using namespace columns;
  static const TableSpec definition{"user_operation",
                              {required("channel_id", "channelId", "TEXT"), required("message_id", "messageId", "INTEGER"),
                               required("key", "key", "TEXT"), nullable("user", "userId", "TEXT"),
                               boolean("me", "me", true, "0", false), withDefault("count", "count", "INTEGER", "0")},
                              {"message_id", "key"}};
  return definition;
}

}  // namespace korvella::db::tables
