// A stored channel of every kind of message row, and small helpers over a
// real database file for the message tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/user_operation_dao.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/tests/db_test_support.h"

namespace korvella::db::testing {

inline const std::string kFixtureChannel = "900";  // the mixed channel
inline const std::string kOtherChannel = "901";    // three normal rows, never in the mixed channel's results
inline const std::string kResetChannel = "902";    // 3 normal rows under 55 empty reset rows
inline const std::string kMe = "11";
inline const std::string kPeer = "22";

inline models::MessagePtr fixtureMessage(int64_t id, const std::string& channel, const std::string& author,
                                         const std::string& content = {}) {
  auto m = std::make_shared<models::MessageStruct>(id, channel, content.empty() ? "text " + std::to_string(id) : content,
                                                   QDateTime::fromSecsSinceEpoch(1'600'000'000 + id));
  m->author = author;
  return m;
}

// Ids 1001..1060 of channel 900, newest last:
//   1001-1040 and 1049-1058 normal, odd ids by kMe, even by kPeer
//   1041 failed (kMe)           1042 empty reset text     1043 incomplete
//   1044 off-timeline           1045 self-destruct expired
//   1046 self-destruct pending (no destruct_at yet)      1047 self-destruct not yet due
//   1048 recalled               1059 normal (kMe)          1060 failed (newest)
// 1059 carries one reaction and one user operation.
inline void buildChannelFixture(AppDatabase& db, int64_t nowSeconds) {
  std::vector<SqlStatement> batch;
  auto add = [&](int64_t id, const std::string& channel, const std::string& author, auto change) {
    MessageEntity e = MessageEntityX::fromMessage(*fixtureMessage(id, channel, author));
    change(e);
    batch.push_back(insertStatement(tables::messages(), e.toValues()));
  };
  auto plain = [](MessageEntity&) {};
  for (int64_t id = 1001; id <= 1040; ++id) add(id, kFixtureChannel, id % 2 ? kMe : kPeer, plain);
  add(1041, kFixtureChannel, kMe, [](MessageEntity& e) { e.sendStatus = models::SendStatus::failed; });
  add(1042, kFixtureChannel, kPeer, [](MessageEntity& e) {
    e.sendStatus = models::SendStatus::reset;
    e.content = "";
  });
  add(1043, kFixtureChannel, kPeer, [](MessageEntity& e) { e.sendStatus = models::SendStatus::incomplete; });
  add(1044, kFixtureChannel, kPeer, [](MessageEntity& e) { e.inTimeline = false; });
  add(1045, kFixtureChannel, kPeer, [&](MessageEntity& e) {
    e.destructTtl = 30;
    e.destructAt = QDateTime::fromSecsSinceEpoch(nowSeconds - 100);
  });
  add(1046, kFixtureChannel, kPeer, [](MessageEntity& e) { e.destructTtl = 30; });
  add(1047, kFixtureChannel, kPeer, [&](MessageEntity& e) {
    e.destructTtl = 30;
    e.destructAt = QDateTime::fromSecsSinceEpoch(nowSeconds + 1000);
  });
  add(1048, kFixtureChannel, kPeer, [](MessageEntity& e) { e.retractId = kPeer; });
  for (int64_t id = 1049; id <= 1058; ++id) add(id, kFixtureChannel, id % 2 ? kMe : kPeer, plain);
  add(1059, kFixtureChannel, kMe, plain);
  add(1060, kFixtureChannel, kMe, [](MessageEntity& e) { e.sendStatus = models::SendStatus::failed; });
  for (int64_t id = 2001; id <= 2003; ++id) add(id, kOtherChannel, kPeer, plain);
  for (int64_t id = 3001; id <= 3003; ++id) add(id, kResetChannel, kPeer, plain);
  for (int64_t id = 3004; id <= 3058; ++id)
    add(id, kResetChannel, kPeer, [](MessageEntity& e) {
      e.sendStatus = models::SendStatus::reset;
      e.content = "";
    });
  batch.push_back({"INSERT INTO reactions (channel_id, message_id, name, me, count) VALUES (?, 1059, '👍', 1, 2)",
                   {kFixtureChannel}});
  batch.push_back({"INSERT INTO user_operation (channel_id, message_id, key, user, me, count) "
                   "VALUES (?, 1059, 'count_6', NULL, 0, 4)",
                   {kFixtureChannel}});
  await(db.sql().batch(std::move(batch)));
}

// Message ids of a list, in list order.
inline std::vector<int64_t> idsOf(const std::vector<models::MessagePtr>& list) {
  std::vector<int64_t> ids;
  for (const auto& m : list) ids.push_back(m->messageId);
  return ids;
}

// from, from -1, ..., to (or upwards when from < to).
inline std::vector<int64_t> idRange(int64_t from, int64_t to) {
  std::vector<int64_t> ids;
  for (int64_t id = from;; id += from <= to ? 1 : -1) {
    ids.push_back(id);
    if (id == to) break;
  }
  return ids;
}

inline std::vector<int64_t> concat(std::initializer_list<std::vector<int64_t>> parts) {
  std::vector<int64_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The first column of the first row of a raw query, as an integer (NULL: -1).
inline int64_t scalar(AppDatabase& db, const std::string& sql, std::vector<SqlValue> args = {}) {
  SqlStatement s{sql, std::move(args)};
  const auto rows = await(db.sql().query(std::move(s)));
  if (rows.empty() || isNull(rows.front().values().front())) return -1;
  return std::get<int64_t>(rows.front().values().front());
}

// How many rows under `messageId` each table holds: messages, reactions,
// translate_messages, user_operation, messages_fts.
inline std::vector<int64_t> rowsUnder(AppDatabase& db, int64_t messageId) {
  std::vector<int64_t> counts;
  for (const char* sql : {"SELECT COUNT(*) FROM messages WHERE message_id = ?",
                          "SELECT COUNT(*) FROM reactions WHERE message_id = ?",
                          "SELECT COUNT(*) FROM translate_messages WHERE message_id = ?",
                          "SELECT COUNT(*) FROM user_operation WHERE message_id = ?",
                          "SELECT COUNT(*) FROM messages_fts WHERE rowid = ?"})
    counts.push_back(scalar(db, sql, {messageId}));
  return counts;
}

// A message with a reaction, a translation, a user operation and an index entry.
inline void storeWithSatellites(AppDatabase& db, MessageDao& dao, const models::MessagePtr& m,
                                models::SendStatus status = models::SendStatus::sent) {
  auto reaction = std::make_shared<models::ReactionStruct>();
  reaction->name = "🔥";
  m->reactions = std::vector<models::ReactionPtr>{reaction};
  await(dao.insertMessage(*m, {{m->messageId, "words of " + std::to_string(m->messageId)}}, {.sendStatus = status}));
  SqlStatement s{"INSERT INTO translate_messages (message_id, channel_id, content, translate) VALUES (?, ?, 'x', 'en')",
                 {m->messageId, m->channelId}};
  await(db.sql().execute(std::move(s)));
  await(db.userOperationDao().increaseCount(m->channelId, m->messageId, "count_1"));
}

}  // namespace korvella::db::testing
