/*
 * Reads and writes the `dm_channels` and `drafts` tables through the SqlDatabase both classes hold
 * by reference. Reads pass `run` a lambda that queries the connection and maps the rows there.
 * Awaited writes build a SqlStatement first and then hand it to `execute`, while deleteChannel
 * posts its work and returns without a task.
 */
#include "data_access_layer/src/database/dao/dm_channels_dao.h"

#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::db {

// The statement has no ORDER BY, so callers must not rely on the order of the list.
QCoro::Task<std::vector<models::DmChannelStruct>> DmChannelsDao::getChannels() {
  return database_.run([](Connection& c) {
    std::vector<models::DmChannelStruct> out;
    c.each(tables::dmChannels().selectAllSql(), {}, [&](const Row& row) { out.push_back(dmChannelFromRow(row)); });
    return out;
  });
}

QCoro::Task<> DmChannelsDao::insertChannel(models::DmChannelStruct channel) {
  SqlStatement s = upsertStatement(tables::dmChannels(), DmChannelStructX::toCompanion(channel).toValues());
  co_await database_.execute(std::move(s));
}

QCoro::Task<> DmChannelsDao::patch(std::string channelId, DmChannelsCompanion companion) {
  SqlStatement s = updateStatement(tables::dmChannels(), companion.toValues(), "\"channel_id\" = ?", {channelId});
  co_await database_.execute(std::move(s));
}

QCoro::Task<> DmChannelsDao::raiseLastUpdateTime(std::string channelId, QDateTime time) {
  SqlStatement s;
  // NULL < ?1 is not true in SQL, so without the IS NULL arm a row with no time yet would never
  // get one. With 100 stored, 90 changes nothing and 110 is written.
  s.sql =
      "UPDATE \"dm_channels\" SET \"last_update_time\" = ?1 WHERE \"channel_id\" = ?2 AND "
      "(\"last_update_time\" IS NULL OR \"last_update_time\" < ?1)";
  // The order matters: the time is ?1, used twice but bound once, and the channel id is ?2.
  s.args.push_back(SqlDateConverter::toSql(time));
  s.args.emplace_back(std::move(channelId));
  co_await database_.execute(std::move(s));
}

void DmChannelsDao::deleteChannel(const std::string& channelId) {
  // The id is captured by copy, since the posted work may run after the caller's string is gone.
  database_.post(
      [channelId](Connection& c) { c.execute("DELETE FROM \"dm_channels\" WHERE \"channel_id\" = ?", {channelId}); },
      "deleting a direct-message channel");
}

// An empty `now` falls back to the SystemTime clock, so now_ can be called unchecked.
DraftDao::DraftDao(SqlDatabase& database, std::function<QDateTime()> now)
    : database_(database), now_(now ? std::move(now) : [] { return models::SystemTime::instance().now(); }) {}

QCoro::Task<std::vector<Draft>> DraftDao::getDraftsByKeys(std::vector<std::string> keys) {
  return database_.run([keys = std::move(keys)](Connection& c) {
    std::vector<Draft> out;
    // One IN list per chunk: twice the limit plus one key makes three statements, the last with
    // one placeholder. No keys run none. Rows need not follow the order of `keys`, and a key
    // without a draft adds nothing.
    for (size_t start = 0; start < keys.size(); start += kMaxInListParameters) {
      const size_t count = std::min(kMaxInListParameters, keys.size() - start);
      std::vector<SqlValue> args(keys.begin() + long(start), keys.begin() + long(start + count));
      c.each(tables::drafts().selectAllSql() + " WHERE \"key\" IN (" + inPlaceholders(count) + ")", args,
             [&](const Row& row) { out.push_back(Draft::fromRow(row)); });
    }
    return out;
  });
}

QCoro::Task<std::optional<Draft>> DraftDao::getDraft(std::string key) {
  return database_.run([key = std::move(key)](Connection& c) {
    std::optional<Draft> out;
    const auto rows = c.query(tables::drafts().selectAllSql() + " WHERE \"key\" = ?", {key});
    if (!rows.empty()) out = Draft::fromRow(rows.front());
    return out;
  });
}

QCoro::Task<> DraftDao::upsert(std::string key, std::string content, std::optional<std::string> extra) {
  const QDateTime stamp = now_();
  SqlStatement s = upsertStatement(
      tables::drafts(),
      DraftsCompanion::insert(std::move(key), std::move(content), Slot<std::string>::of(std::move(extra)), stamp)
          .toValues());
  co_await database_.execute(std::move(s));
}

QCoro::Task<> DraftDao::remove(std::string key) {
  SqlStatement s;
  s.sql = "DELETE FROM \"drafts\" WHERE \"key\" = ?";
  s.args.emplace_back(std::move(key));
  co_await database_.execute(std::move(s));
}

}  // namespace korvella::db
