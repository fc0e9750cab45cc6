// Data access to `channels`, `channel_overwrite_entity` and `roles`.
#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/channel_mapper.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class ChannelsDao {
 public:
  explicit ChannelsDao(SqlDatabase& database) : database_(database) {}

  QCoro::Task<std::vector<models::ChannelPtr>> getChannels();
  // Upsert of all twelve columns.
  QCoro::Task<> insertChannel(models::ChannelPtr channel);
  // Not awaited; the channel's overwrites and messages stay.
  void deleteChannel(const std::string& channelId);

 private:
  SqlDatabase& database_;
};

class ChannelOverwriteDao {
 public:
  explicit ChannelOverwriteDao(SqlDatabase& database) : database_(database) {}

  QCoro::Task<std::vector<models::ChannelOverwrite>> getChannelOverwrites();
  // Upsert on (id, channel_id).
  QCoro::Task<> insertChannelOverwrite(models::ChannelOverwrite overwrite);
  // One transaction.
  QCoro::Task<> insertChannelOverwrites(std::vector<models::ChannelOverwrite> overwrites);
  // The row of one role or member in one channel; not awaited.
  void deleteChannelOverwrite(const std::string& id, const std::string& channelId);

 private:
  SqlDatabase& database_;
};

class RolesDao {
 public:
  explicit RolesDao(SqlDatabase& database) : database_(database) {}

  QCoro::Task<std::vector<models::RolePtr>> getRoles();
  // Upsert of all nine columns.
  QCoro::Task<> insertRole(models::RolePtr role);
  // One transaction.
  QCoro::Task<> insertRoles(std::vector<models::RolePtr> roles);
  // Not awaited.
  void deleteRole(const std::string& roleId);

 private:
  SqlDatabase& database_;
};

}  // namespace korvella::db
