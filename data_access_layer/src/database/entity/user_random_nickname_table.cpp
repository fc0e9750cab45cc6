#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& userRandomNickname() {
  using namespace columns;
  static const TableSpec definition{"user_random_nickname",
                              {required("community_id", "communityId", "TEXT"), required("user_id", "userId", "TEXT"),
                               required("name", "name", "TEXT")},
                              {"community_id", "user_id"}};
  return definition;
}

}  // namespace korvella::db::tables
