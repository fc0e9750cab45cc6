/*
 * Loads, stores and deletes community records, and flattens a list of them into one ordered batch
 * covering four tables. The batch is assembled by a function that touches no connection, then
 * initCommunities sends it in a single call.
 */
#include "data_access_layer/src/database/dao/communities_dao.h"

#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/mapper/channel_mapper.h"

namespace korvella::db {

QCoro::Task<std::vector<models::CommunityStruct>> CommunitiesDao::getCommunities() {
  return database_.run([](Connection& c) {
    std::vector<models::CommunityStruct> out;
    c.each(tables::communities().selectAllSql(), {},
           [&](const Row& row) { out.push_back(CommunityEntityX::toCommunity(CommunityEntity::fromRow(row))); });
    return out;
  });
}

QCoro::Task<> CommunitiesDao::insertCommunity(models::CommunityStruct community) {
  SqlStatement s = upsertStatement(tables::communities(), CommunityStructX::toCompanion(community).toValues());
  co_await database_.execute(std::move(s));
}

// Makes separate passes over the same list, so rows are grouped by table: communities, channels,
// roles, overwrites. One community with two channels, no roles and no overwrites gives 1 + 2 = 3
// statements, or 7 with clearFirst.
std::vector<SqlStatement> CommunitiesDao::initCommunitiesStatements(
    const std::vector<models::CommunityStruct>& communities, bool clearFirst) {
  std::vector<SqlStatement> batch;
  if (clearFirst) {
    // The deletes must lead the batch, as they have no WHERE and would wipe rows upserted before
    // them. With clearFirst, an empty community list still empties all four tables.
    for (const char* table : {"communities", "channels", "roles", "channel_overwrite_entity"})
      batch.push_back({"DELETE FROM " + quoteIdentifier(table), {}});
  }
  for (const auto& community : communities)
    batch.push_back(upsertStatement(tables::communities(), CommunityStructX::toCompanion(community).toValues()));
  // Null channel pointers are skipped here, whereas ChannelsDao::insertChannel throws on one. Null
  // roles are skipped in the same way below.
  for (const auto& community : communities)
    for (const auto& channel : community.channels)
      if (channel) batch.push_back(upsertStatement(tables::channels(), ChannelStructX::toCompanion(*channel).toValues()));
  for (const auto& community : communities)
    if (community.privateRoles)
      for (const auto& role : *community.privateRoles)
        if (role) batch.push_back(upsertStatement(tables::roles(), RoleStructX::toCompanion(*role).toValues()));
  // The map key is not used: the row's values come from the overwrite itself.
  for (const auto& community : communities)
    for (const auto& channel : community.channels)
      if (channel)
        for (const auto& [id, overwrite] : channel->overwrites)
          batch.push_back(upsertStatement(tables::channelOverwriteEntity(),
                                          ChannelOverWriteX::toCompanion(overwrite).toValues()));
  return batch;
}

QCoro::Task<> CommunitiesDao::initCommunities(std::vector<models::CommunityStruct> communities, bool clearFirst) {
  std::vector<SqlStatement> batch = initCommunitiesStatements(communities, clearFirst);
  co_await database_.batch(std::move(batch));
}

void CommunitiesDao::deleteCommunity(const std::string& communityId) {
  database_.post(
      [communityId](Connection& c) {
        // Removes the community's own row and nothing else.
        c.execute("DELETE FROM \"communities\" WHERE \"community_id\" = ?", {communityId});
      },
      "deleting a community");
}

}  // namespace korvella::db
