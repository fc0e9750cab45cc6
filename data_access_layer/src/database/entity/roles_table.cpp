#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& roles() {
  using namespace columns;
  static const TableSpec definition{
      "roles",
      {required("role_id", "roleId", "TEXT"), required("community_id", "communityId", "TEXT"),
       required("name", "name", "TEXT"), required("color", "color", "INTEGER"),
       boolean("mentionable", "mentionable", true, "", true), boolean("visible", "visible", true, "", true),
       required("permissions", "permissions", "TEXT"), required("position", "position", "INTEGER"),
       required("type", "type", "INTEGER")},
      {"role_id"}};
  return definition;
}

}  // namespace korvella::db::tables
