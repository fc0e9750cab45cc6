/*
 * Stores, finds and deletes the record of one user in one community. The two ids travel beside the
 * member record in each call and together select the row.
 */
#include "data_access_layer/src/database/dao/community_users_dao.h"

#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db {

QCoro::Task<> CommunityUsersDao::insertCommunityUser(models::CommunityUserStruct member, std::string userId,
                                                     std::string communityId) {
  // The ids stored are the arguments passed to toCompanion next to the member, so the caller
  // decides which row is written.
  SqlStatement s =
      upsertStatement(tables::communityUsers(), CommunityUsersX::toCompanion(member, userId, communityId).toValues());
  co_await database_.execute(std::move(s));
}

QCoro::Task<std::optional<models::CommunityUserStruct>> CommunityUsersDao::getCommunityUser(std::string userId,
                                                                                            std::string communityId) {
  return database_.run([userId = std::move(userId), communityId = std::move(communityId)](Connection& c) {
    // The arguments bind to the question marks by position, so their order must follow the WHERE
    // clause.
    const auto rows = c.query(tables::communityUsers().selectAllSql() +
                                  " WHERE \"user_id\" = ? AND \"community_id\" = ?",
                              {userId, communityId});
    std::optional<models::CommunityUserStruct> out;
    // No row leaves the result empty, which is how a caller learns that the member is not stored;
    // it is not an error.
    if (!rows.empty()) out = CommunityUsersEntityX::toCommunityUsers(CommunityUsersEntity::fromRow(rows.front()));
    return out;
  });
}

void CommunityUsersDao::deleteCommunityUser(const std::string& userId, const std::string& communityId) {
  database_.post(
      [userId, communityId](Connection& c) {
        c.execute("DELETE FROM \"community_users\" WHERE \"user_id\" = ? AND \"community_id\" = ?",
                  {userId, communityId});
      },
      "deleting a community member");
}

}  // namespace korvella::db
