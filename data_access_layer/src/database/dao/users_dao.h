// Data access to `users`. Reads and the awaited operations fail with the SQL
// layer's error; insertUser and clear return at once and only log failures.
#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/user_mapper.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class UsersDao {
 public:
  explicit UsersDao(SqlDatabase& database) : database_(database) {}

  QCoro::Task<std::vector<models::UserStruct>> getUsers();
  // Upsert of every column but the join times; not awaited.
  void insertUser(const models::UserStruct& user);
  // The given ids without a row, duplicates removed, in first-seen order.
  QCoro::Task<std::vector<std::string>> getUnSavedUsers(std::vector<std::string> userIds);
  // Deletes every row; not awaited.
  void clear();

 private:
  SqlDatabase& database_;
};

}  // namespace korvella::db
