// Data access to `communities`, and the bulk load that writes the channels,
// private roles and channel overwrites carried by the community records in
// the same transaction.
#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/community_mapper.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class CommunitiesDao {
 public:
  explicit CommunitiesDao(SqlDatabase& database) : database_(database) {}

  QCoro::Task<std::vector<models::CommunityStruct>> getCommunities();
  // Upsert of every column.
  QCoro::Task<> insertCommunity(models::CommunityStruct community);
  // One transaction: with clearFirst the four tables are emptied first; then
  // the communities, their channels, roles and overwrites are upserted.
  QCoro::Task<> initCommunities(std::vector<models::CommunityStruct> communities, bool clearFirst);
  // Not awaited; the community's channels, roles and overwrites stay.
  void deleteCommunity(const std::string& communityId);

  static std::vector<SqlStatement> initCommunitiesStatements(const std::vector<models::CommunityStruct>& communities,
                                                             bool clearFirst);

 private:
  SqlDatabase& database_;
};

}  // namespace korvella::db
