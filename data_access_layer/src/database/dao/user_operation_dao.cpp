#include "data_access_layer/src/database/dao/user_operation_dao.h"

#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db {

std::vector<models::UserOperationStruct> UserOperationDao::readUserOperations(Connection& c, int64_t messageId) {
  static const std::string sql = tables::userOperation().selectAllSql() + " WHERE \"message_id\" = ?";
  std::vector<models::UserOperationStruct> out;
  c.each(sql, {messageId}, [&](const Row& row) { out.push_back(UserOperationStructX::fromRow(row)); });
  return out;
}

QCoro::Task<std::vector<models::UserOperationStruct>> UserOperationDao::getUserOperations(int64_t messageId) {
  return database_.run([messageId](Connection& c) { return readUserOperations(c, messageId); });
}

void UserOperationDao::updateUserOperation(const std::string& channelId, int64_t messageId,
                                           const models::UserOperationStruct& op) {
  SqlStatement s =
      upsertStatement(tables::userOperation(), UserOperationStructX::toCompanion(op, channelId, messageId).toValues());
  database_.post([s = std::move(s)](Connection& c) { c.execute(s); }, "updating a user operation");
}

const std::string& UserOperationDao::increaseCountSql() {
  static const std::string sql =
      "      INSERT INTO user_operation (message_id, key, channel_id, count)\n"
      "      VALUES (?, ?, ?, ?)\n"
      "      ON CONFLICT(message_id, key)\n"
      "      DO UPDATE SET count = count + excluded.count\n"
      "      ";
  return sql;
}

QCoro::Task<> UserOperationDao::increaseCount(const std::string& channelId, int64_t messageId,
                                              const std::string& key) {
  SqlStatement s{increaseCountSql(), {messageId, key, channelId, int64_t(1)}};
  co_await database_.execute(std::move(s));
}

}  // namespace korvella::db
