#include "data_access_layer/src/database/dao/users_dao.h"

#include <unordered_set>

#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db {

QCoro::Task<std::vector<models::UserStruct>> UsersDao::getUsers() {
  return database_.run([](Connection& c) {
    std::vector<models::UserStruct> users;
    c.each(tables::users().selectAllSql(), {}, [&](const Row& row) { users.push_back(userFromRow(row)); });
    return users;
  });
}

void UsersDao::insertUser(const models::UserStruct& user) {
  auto statement = std::make_shared<SqlStatement>(upsertStatement(tables::users(), UserStructX::toCompanion(user).toValues()));
  database_.post([statement](Connection& c) { c.execute(*statement); }, "storing a user");
}

QCoro::Task<std::vector<std::string>> UsersDao::getUnSavedUsers(std::vector<std::string> userIds) {
  std::vector<std::string> unique;
  std::unordered_set<std::string> seen;
  for (auto& id : userIds)
    if (seen.insert(id).second) unique.push_back(std::move(id));
  return database_.run([unique = std::move(unique)](Connection& c) {
    std::unordered_set<std::string> stored;
    for (size_t start = 0; start < unique.size(); start += kMaxInListParameters) {
      const size_t count = std::min(kMaxInListParameters, unique.size() - start);
      std::vector<SqlValue> args(unique.begin() + long(start), unique.begin() + long(start + count));
      c.each("SELECT \"user_id\" FROM \"users\" WHERE \"user_id\" IN (" + inPlaceholders(count) + ")", args,
             [&](const Row& row) { stored.insert(row.get<TextColumn>("user_id")); });
    }
    std::vector<std::string> missing;
    for (const auto& id : unique)
      if (!stored.count(id)) missing.push_back(id);
    return missing;
  });
}

void UsersDao::clear() {
  database_.post([](Connection& c) { c.execute("DELETE FROM \"users\""); }, "clearing users");
}

}  // namespace korvella::db
