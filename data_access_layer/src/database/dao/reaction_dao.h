// Data access to `reactions`, one row per message and reaction name.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/mapper/message_satellites.h"
#include "data_access_layer/src/database/sql/sql_database.h"

namespace korvella::db {

class ReactionDao {
 public:
  explicit ReactionDao(SqlDatabase& database) : database_(database) {}

  QCoro::Task<std::vector<models::ReactionPtr>> getReactions(int64_t messageId);
  // Start the write and return at once; a failure is only logged.
  void updateReaction(const std::string& channelId, int64_t messageId, const models::ReactionStruct& reaction);
  void deleteReaction(int64_t messageId, const std::string& name);

  // The read on the worker's connection, for reads that attach reactions.
  static std::vector<models::ReactionPtr> readReactions(Connection& c, int64_t messageId);
  // The reactions of a whole list of messages in one statement instead of
  // one per message; each message's in the order readReactions gives.
  static std::unordered_map<int64_t, std::vector<models::ReactionPtr>> readReactionsOf(
      Connection& c, const std::vector<int64_t>& messageIds);

 private:
  SqlDatabase& database_;
};

}  // namespace korvella::db
