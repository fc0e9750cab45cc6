/*
 * Gives coroutine access to three tables over one shared SqlDatabase. Reads hand database_.run a
 * callable that selects the whole table and converts it row by row into a local vector. Writes go
 * from model to companion to column values to an upsert statement, which is built in the calling
 * coroutine before the database is awaited. Deletes are posted and hand no result back to the
 * caller.
 */
#include "data_access_layer/src/database/dao/channels_dao.h"

#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db {

QCoro::Task<std::vector<models::ChannelPtr>> ChannelsDao::getChannels() {
  return database_.run([](Connection& c) {
    std::vector<models::ChannelPtr> out;
    c.each(tables::channels().selectAllSql(), {},
           [&](const Row& row) { out.push_back(ChannelEntityX::toChannel(ChannelEntity::fromRow(row))); });
    return out;
  });
}

QCoro::Task<> ChannelsDao::insertChannel(models::ChannelPtr channel) {
  // Throwing inside a coroutine stores the error in the task, so the caller meets it on awaiting.
  // The check must precede the dereference in the next statement.
  if (!channel) throw SqlError("No channel to store");
  SqlStatement s = upsertStatement(tables::channels(), ChannelStructX::toCompanion(*channel).toValues());
  co_await database_.execute(std::move(s));
}

void ChannelsDao::deleteChannel(const std::string& channelId) {
  // The id is captured by copy because the posted callable may run after the caller's string is
  // gone.
  database_.post([channelId](Connection& c) { c.execute("DELETE FROM \"channels\" WHERE \"channel_id\" = ?", {channelId}); },
                 "deleting a channel");
}

QCoro::Task<std::vector<models::ChannelOverwrite>> ChannelOverwriteDao::getChannelOverwrites() {
  return database_.run([](Connection& c) {
    std::vector<models::ChannelOverwrite> out;
    c.each(tables::channelOverwriteEntity().selectAllSql(), {},
           [&](const Row& row) { out.push_back(overwriteFromRow(row)); });
    return out;
  });
}

QCoro::Task<> ChannelOverwriteDao::insertChannelOverwrite(models::ChannelOverwrite overwrite) {
  SqlStatement s =
      upsertStatement(tables::channelOverwriteEntity(), ChannelOverWriteX::toCompanion(overwrite).toValues());
  co_await database_.execute(std::move(s));
}

QCoro::Task<> ChannelOverwriteDao::insertChannelOverwrites(std::vector<models::ChannelOverwrite> overwrites) {
  std::vector<SqlStatement> batch;
  batch.reserve(overwrites.size());
  for (const auto& o : overwrites)
    batch.push_back(upsertStatement(tables::channelOverwriteEntity(), ChannelOverWriteX::toCompanion(o).toValues()));
  // An empty list completes without reaching the database.
  if (batch.empty()) co_return;
  co_await database_.batch(std::move(batch));
}

void ChannelOverwriteDao::deleteChannelOverwrite(const std::string& id, const std::string& channelId) {
  database_.post(
      [id, channelId](Connection& c) {
        // Both columns are needed to single out a row: the same id can have an overwrite in
        // several channels.
        c.execute("DELETE FROM \"channel_overwrite_entity\" WHERE \"id\" = ? AND \"channel_id\" = ?", {id, channelId});
      },
      "deleting a channel overwrite");
}

QCoro::Task<std::vector<models::RolePtr>> RolesDao::getRoles() {
  return database_.run([](Connection& c) {
    std::vector<models::RolePtr> out;
    c.each(tables::roles().selectAllSql(), {}, [&](const Row& row) { out.push_back(roleFromRow(row)); });
    return out;
  });
}

QCoro::Task<> RolesDao::insertRole(models::RolePtr role) {
  if (!role) throw SqlError("No role to store");
  SqlStatement s = upsertStatement(tables::roles(), RoleStructX::toCompanion(*role).toValues());
  co_await database_.execute(std::move(s));
}

QCoro::Task<> RolesDao::insertRoles(std::vector<models::RolePtr> roles) {
  std::vector<SqlStatement> batch;
  batch.reserve(roles.size());
  for (const auto& role : roles) {
    // Statements are only collected in this loop, so one null role fails the whole call before
    // anything is sent: with three roles and the second null, the first is not stored either.
    if (!role) throw SqlError("No role to store");
    batch.push_back(upsertStatement(tables::roles(), RoleStructX::toCompanion(*role).toValues()));
  }
  if (batch.empty()) co_return;
  co_await database_.batch(std::move(batch));
}

void RolesDao::deleteRole(const std::string& roleId) {
  database_.post([roleId](Connection& c) { c.execute("DELETE FROM \"roles\" WHERE \"role_id\" = ?", {roleId}); },
                 "deleting a role");
}

}  // namespace korvella::db
