#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& translateMessages() {
  using namespace columns;
  static const TableSpec definition{"translate_messages",
                              {withDefault("message_id", "messageId", "INTEGER", ""),
                               required("channel_id", "channelId", "TEXT"), required("content", "content", "TEXT"),
                               required("translate", "translate", "TEXT")},
                              {"message_id"}};
  return definition;
}

}  // namespace korvella::db::tables
