#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& messages() {
  using namespace columns;
  // `type` and `send_status` are NOT NULL but not checked before the SQL:
  // leaving them out fails on the constraint instead.
  static const TableSpec definition{
      "messages",
      {withDefault("message_id", "messageId", "INTEGER", ""), required("channel_id", "channelId", "TEXT"),
       nullable("community_id", "communityId", "TEXT"), required("content", "content", "TEXT"),
       nullable("content_links", "contentLinks", "TEXT"), withDefault("type", "type", "INTEGER", ""),
       required("author", "author", "TEXT"), nullable("attachments", "attachments", "TEXT"),
       nullable("pin_id", "pinId", "TEXT"), nullable("retract_id", "retractId", "TEXT"),
       nullable("reference_id", "referenceId", "INTEGER"), withDefault("send_status", "sendStatus", "INTEGER", ""),
       nullable("status", "status", "INTEGER"), nullable("nonce", "nonce", "INTEGER"),
       boolean("is_edited", "isEdited", true, "0", false), required("flags", "flags", "INTEGER"),
       nullable("call_data", "callData", "TEXT"), nullable("components", "components", "TEXT"),
       boolean("in_timeline", "inTimeline", true, "1", false), nullable("cross", "cross", "TEXT"),
       nullable("destruct_at", "destructAt", "INTEGER"), nullable("destruct_ttl", "destructTtl", "INTEGER"),
       nullable("msg_time", "msgTime", "INTEGER")},
      {"message_id"}};
  return definition;
}

}  // namespace korvella::db::tables
