// Data access to `dm_channels` and `drafts`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/dm_channel_mapper.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class DmChannelsDao {
 public:
  explicit DmChannelsDao(SqlDatabase& database) : database_(database) {}

  QCoro::Task<std::vector<models::DmChannelStruct>> getChannels();
  // Upsert of the present slots (group_count and group_joined keep their values).
  QCoro::Task<> insertChannel(models::DmChannelStruct channel);
  // UPDATE of the present slots of one row; no row changes nothing.
  QCoro::Task<> patch(std::string channelId, DmChannelsCompanion companion);
  // Sets the row's last_update_time to `time` unless the stored one is as late or later, in one statement: a
  // late write of an older time never puts it back over a newer one written meanwhile.
  QCoro::Task<> raiseLastUpdateTime(std::string channelId, QDateTime time);
  // Not awaited.
  void deleteChannel(const std::string& channelId);

 private:
  SqlDatabase& database_;
};

class DraftDao {
 public:
  // `now` is the clock that stamps upserts (the service-aligned time).
  DraftDao(SqlDatabase& database, std::function<QDateTime()> now);

  QCoro::Task<std::vector<Draft>> getDraftsByKeys(std::vector<std::string> keys);
  QCoro::Task<std::optional<Draft>> getDraft(std::string key);
  // All four columns written, stamped with `now` at the call.
  QCoro::Task<> upsert(std::string key, std::string content, std::optional<std::string> extra);
  QCoro::Task<> remove(std::string key);

 private:
  SqlDatabase& database_;
  std::function<QDateTime()> now_;
};

}  // namespace korvella::db
