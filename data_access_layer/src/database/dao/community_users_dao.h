// Data access to `community_users`: one member record per (user, community).
#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/community_mapper.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class CommunityUsersDao {
 public:
  explicit CommunityUsersDao(SqlDatabase& database) : database_(database) {}

  // Upsert: every column replaced, nulls included.
  QCoro::Task<> insertCommunityUser(models::CommunityUserStruct member, std::string userId, std::string communityId);
  QCoro::Task<std::optional<models::CommunityUserStruct>> getCommunityUser(std::string userId,
                                                                           std::string communityId);
  // Not awaited.
  void deleteCommunityUser(const std::string& userId, const std::string& communityId);

 private:
  SqlDatabase& database_;
};

}  // namespace korvella::db
