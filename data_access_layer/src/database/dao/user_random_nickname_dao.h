// Data access to `user_random_nickname`: masked names per user and scope (a
// community id or a group chat's channel id). Every failure reaches the caller.
#pragma once

#include <map>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/dm_channel_mapper.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class UserRandomNicknameDao {
 public:
  explicit UserRandomNicknameDao(SqlDatabase& database) : database_(database) {}

  // user id -> name of one scope.
  QCoro::Task<std::map<std::string, std::string>> getCommunityNicknames(std::string scopeId);
  // Upsert on (community_id, user_id).
  QCoro::Task<> insertName(std::string scopeId, std::string userId, std::string name);
  QCoro::Task<> deleteNamesById(std::string scopeId);
  QCoro::Task<> clear();

  // The statements and reader, for callers that run them on the worker themselves.
  static std::map<std::string, std::string> readNicknames(Connection& c, const std::string& scopeId);
  static SqlStatement insertNameStatement(const std::string& scopeId, const std::string& userId,
                                          const std::string& name);

 private:
  SqlDatabase& database_;
};

}  // namespace korvella::db
