#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& contactLocalEntries() {
  using namespace columns;
  static const TableSpec definition{"contact_local_entries",
                              {required("user_id", "userId", "TEXT"), required("phone_hash", "phoneHash", "TEXT"),
                               required("display_name", "displayName", "TEXT"),
                               required("phone_number", "phoneNumber", "TEXT"),
                               required("tag_index", "tagIndex", "TEXT")},
                              {"user_id", "phone_hash"},
                              true};
  return definition;
}

const TableSpec& contactMatchedResults() {
  using namespace columns;
  static const TableSpec definition{"contact_matched_results",
                              {required("user_id", "userId", "TEXT"), required("phone_hash", "phoneHash", "TEXT"),
                               nullable("relation_type", "relationType", "INTEGER"), nullable("user", "user", "TEXT")},
                              {"user_id", "phone_hash"},
                              true};
  return definition;
}

const TableSpec& contactSyncMetas() {
  using namespace columns;
  static const TableSpec definition{
      "contact_sync_metas",
      {required("user_id", "userId", "TEXT"), nullable("last_sync_at", "lastSyncAt", "INTEGER"),
       nullable("invite_day_key", "inviteDayKey", "TEXT"), nullable("invite_count_today", "inviteCountToday", "INTEGER"),
       nullable("recent_invite_timestamps", "recentInviteTimestamps", "TEXT"),
       nullable("invited_phone_hashes_today", "invitedPhoneHashesToday", "TEXT")},
      {"user_id"},
      true};
  return definition;
}

}  // namespace korvella::db::tables
