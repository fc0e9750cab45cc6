#include "data_access_layer/src/database/dao/reaction_dao.h"

#include <algorithm>
#include <optional>

#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/mapper/mapper_support.h"

namespace korvella::db {

std::vector<models::ReactionPtr> ReactionDao::readReactions(Connection& c, int64_t messageId) {
  static const std::string sql = tables::reactions().selectAllSql() + " WHERE \"message_id\" = ?";
  std::vector<models::ReactionPtr> out;
  c.each(sql, {messageId}, [&](const Row& row) { out.push_back(ReactionStructX::fromRow(row)); });
  return out;
}

std::unordered_map<int64_t, std::vector<models::ReactionPtr>> ReactionDao::readReactionsOf(
    Connection& c, const std::vector<int64_t>& messageIds) {
  std::unordered_map<int64_t, std::vector<models::ReactionPtr>> out;
  // The statement's columns, resolved on its first row for all the others.
  const Columns* resolved = nullptr;
  int idColumn = -1;
  std::optional<ReactionStructX::Columns> columns;
  eachRowUnderIds(c, tables::reactions(), "message_id", messageIds, [&](const Row& row) {
    if (row.columns().get() != resolved) {
      resolved = row.columns().get();
      idColumn = resolved->find("message_id");
      columns.emplace(*resolved);
    }
    out[std::get<int64_t>(row.at(idColumn, "message_id"))].push_back(ReactionStructX::fromRow(row, *columns));
  });
  return out;
}

QCoro::Task<std::vector<models::ReactionPtr>> ReactionDao::getReactions(int64_t messageId) {
  return database_.run([messageId](Connection& c) { return readReactions(c, messageId); });
}

void ReactionDao::updateReaction(const std::string& channelId, int64_t messageId,
                                 const models::ReactionStruct& reaction) {
  SqlStatement s =
      upsertStatement(tables::reactions(), ReactionStructX::toCompanion(reaction, channelId, messageId).toValues());
  database_.post([s = std::move(s)](Connection& c) { c.execute(s); }, "updating a reaction");
}

void ReactionDao::deleteReaction(int64_t messageId, const std::string& name) {
  SqlStatement s{"DELETE FROM \"reactions\" WHERE \"message_id\" = ? AND \"name\" = ?", {messageId, name}};
  database_.post([s = std::move(s)](Connection& c) { c.execute(s); }, "deleting a reaction");
}

}  // namespace korvella::db
