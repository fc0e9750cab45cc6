#include "data_access_layer/src/database/dao/user_random_nickname_dao.h"

#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db {

std::map<std::string, std::string> UserRandomNicknameDao::readNicknames(Connection& c, const std::string& scopeId) {
  std::map<std::string, std::string> names;
  c.each("SELECT \"user_id\", \"name\" FROM \"user_random_nickname\" WHERE \"community_id\" = ?", {scopeId},
         [&](const Row& row) { names[row.get<TextColumn>("user_id")] = row.get<TextColumn>("name"); });
  return names;
}

SqlStatement UserRandomNicknameDao::insertNameStatement(const std::string& scopeId, const std::string& userId,
                                                        const std::string& name) {
  UserRandomNicknameCompanion row;
  row.communityId = scopeId;
  row.userId = userId;
  row.name = name;
  return upsertStatement(tables::userRandomNickname(), row.toValues());
}

QCoro::Task<std::map<std::string, std::string>> UserRandomNicknameDao::getCommunityNicknames(std::string scopeId) {
  return database_.run([scopeId = std::move(scopeId)](Connection& c) { return readNicknames(c, scopeId); });
}

QCoro::Task<> UserRandomNicknameDao::insertName(std::string scopeId, std::string userId, std::string name) {
  SqlStatement s = insertNameStatement(scopeId, userId, name);
  co_await database_.execute(std::move(s));
}

QCoro::Task<> UserRandomNicknameDao::deleteNamesById(std::string scopeId) {
  SqlStatement s;
  s.sql = "DELETE FROM \"user_random_nickname\" WHERE \"community_id\" = ?";
  s.args.emplace_back(std::move(scopeId));
  co_await database_.execute(std::move(s));
}

QCoro::Task<> UserRandomNicknameDao::clear() {
  SqlStatement s;
  s.sql = "DELETE FROM \"user_random_nickname\"";
  co_await database_.execute(std::move(s));
}

}  // namespace korvella::db
