// Data access to `user_operation`: per-message operation entries and counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/message_satellites.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class UserOperationDao {
 public:
  explicit UserOperationDao(SqlDatabase& database) : database_(database) {}

  QCoro::Task<std::vector<models::UserOperationStruct>> getUserOperations(int64_t messageId);
  // Starts the upsert and returns at once; a failure is only logged.
  void updateUserOperation(const std::string& channelId, int64_t messageId, const models::UserOperationStruct& op);
  // Adds one to the counter under `key`, inserting it with 1 when absent.
  QCoro::Task<> increaseCount(const std::string& channelId, int64_t messageId, const std::string& key);

  static std::vector<models::UserOperationStruct> readUserOperations(Connection& c, int64_t messageId);
  static const std::string& increaseCountSql();

 private:
  SqlDatabase& database_;
};

}  // namespace korvella::db
