#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& drafts() {
  using namespace columns;
  static const TableSpec definition{"drafts",
                              {required("key", "key", "TEXT"), required("content", "content", "TEXT"),
                               nullable("extra", "extra", "TEXT"), nullable("update_at", "updateAt", "INTEGER")},
                              {"key"}};
  return definition;
}

}  // namespace korvella::db::tables
