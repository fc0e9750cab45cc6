#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& communityUsers() {
  using namespace columns;
  static const TableSpec definition{
      "community_users",
      {required("user_id", "userId", "TEXT"), required("community_id", "communityId", "TEXT"),
       nullable("nickname", "nickname", "TEXT"), nullable("roles", "roles", "TEXT"),
       nullable("communication_disable_expire", "communicationDisableExpire", "INTEGER")},
      {"user_id", "community_id"}};
  return definition;
}

}  // namespace korvella::db::tables
