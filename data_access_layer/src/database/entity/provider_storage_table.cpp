#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& providerStorage() {
  using namespace columns;
  static const TableSpec definition{"provider_storage",
                              {required("key", "key", "TEXT"), required("json", "json", "TEXT"),
                               nullable("expire_at", "expireAt", "INTEGER"),
                               nullable("destroy_key", "destroyKey", "TEXT")},
                              {"key"},
                              true};
  return definition;
}

}  // namespace korvella::db::tables
