#include "data_access_layer/src/database/dao/message_dao.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <unordered_set>

#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/database/dao/message_read.h"
#include "data_access_layer/src/database/dao/reaction_dao.h"
#include "data_access_layer/src/database/dao/user_operation_dao.h"
#include "data_access_layer/src/database/entity/tables.h"
#include "data_access_layer/src/database/mapper/mapper_support.h"
#include "data_access_layer/src/database/mapper/message_satellites.h"
#include "data_access_layer/src/database/mapper/user_mapper.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::db {


namespace {

using message_read::MsgDaoRows;
using message_read::MsgReactions;

using models::MessagePtr;
using MessageList = MessageDao::MessageList;

const std::string& msgDaoSelect() {
  static const std::string sql = tables::messages().selectAllSql();
  return sql;
}

const char* const kMsgNormal = "\"channel_id\" = ? AND \"send_status\" IS NOT 3 AND \"in_timeline\" = 1";
const char* const kMsgNotDestructed = "(\"destruct_at\" IS NULL OR \"destruct_at\" > ?)";

// A page's statement, its values the channel, now in seconds and the start
// id when there is one: four texts in all, built once.
const std::string& msgDaoPageSql(bool hasStart, bool before) {
  static const auto texts = [] {
    std::array<std::string, 4> out;
    for (int i = 0; i < 4; ++i) {
      const bool start = i & 2, older = i & 1;
      std::string& sql = out[size_t(i)];
      sql = msgDaoSelect() + " WHERE " + kMsgNormal + " AND " + kMsgNotDestructed;
      if (start) sql += older ? " AND \"message_id\" < ?" : " AND \"message_id\" > ?";
      sql += older ? " ORDER BY \"message_id\" DESC" : " ORDER BY \"message_id\" ASC";
      sql += " LIMIT " + std::to_string(MessageDao::pageSize);
    }
    return out;
  }();
  return texts[(hasStart ? 2 : 0) + (before ? 1 : 0)];
}

std::string msgDaoMarks(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
  return s;
}

// Places rows that come grouped by id in the order of `ids` (each id once):
// a cursor over the ids finds each row's position, with no map of the ids.
class MsgDaoCursor {
 public:
  explicit MsgDaoCursor(const std::vector<int64_t>& ids) : ids_(ids) {}
  // The position of `id`, or -1 when it is none of the ids.
  ptrdiff_t place(int64_t id) {
    if (at_ < ids_.size() && ids_[at_] == id) return ptrdiff_t(at_);
    // Each id's rows come in the order of its first position, so the next
    // one lies ahead; a repeated id keeps its rows at its first position.
    auto next = std::find(ids_.begin() + std::ptrdiff_t(at_), ids_.end(), id);
    if (next == ids_.end()) next = std::find(ids_.begin(), ids_.end(), id);
    if (next == ids_.end()) return -1;
    at_ = size_t(next - ids_.begin());
    return ptrdiff_t(at_);
  }

 private:
  const std::vector<int64_t>& ids_;
  size_t at_ = 0;
};

// The rows of `table` under the messages, each list at its message's
// position. The rows come grouped in the order of the ids (each id once), so
// a cursor over the ids places them, with no map of the ids.
template <typename Reader, typename T = std::invoke_result_t<decltype(&Reader::read), const Row&,
                                                             const typename Reader::Columns&>>
std::vector<std::vector<T>> msgDaoUnderPage(Connection& c, const TableSpec& table, const std::vector<int64_t>& ids) {
  std::vector<std::vector<T>> out(ids.size());
  MsgDaoCursor cursor(ids);
  const Columns* resolved = nullptr;
  int idColumn = -1;
  std::optional<typename Reader::Columns> columns;
  eachRowUnderIds(c, table, "message_id", ids, [&](const Row& row) {
    if (row.columns().get() != resolved) {
      resolved = row.columns().get();
      idColumn = resolved->find("message_id");
      columns.emplace(*resolved);
    }
    const ptrdiff_t at = cursor.place(std::get<int64_t>(row.at(idColumn, "message_id")));
    if (at >= 0) out[size_t(at)].push_back(Reader::read(row, *columns));
  });
  return out;
}

struct MsgDaoOperationReader {
  using Columns = UserOperationStructX::Columns;
  static models::UserOperationStruct read(const Row& row, const Columns& at) {
    return UserOperationStructX::fromRow(row, at);
  }
};

// The longest id list one statement takes; lists are padded with NULL (which
// matches nothing) to a multiple of eight, so a few prepared texts serve them
// all and a page probes few padding values.
constexpr size_t kMsgDaoLongestIds = 512;
constexpr size_t kMsgDaoIdStep = 8;

// The reactions and/or user operations of the ids in one statement: the
// reactions first, then the operations, each in the order of the ids (which
// lead the joins), only the columns the records take.
const std::string& msgDaoAttachedSql(size_t length, bool reactions, bool operations) {
  thread_local std::unordered_map<size_t, std::string> texts;
  const size_t key = length * 4 + (reactions ? 2 : 0) + (operations ? 1 : 0);
  auto it = texts.find(key);
  if (it != texts.end()) return it->second;
  // Each join lists the ids by number, so they are bound once; one list used
  // twice would be copied into a temporary table first.
  std::string values = "(VALUES (?1)";
  for (size_t i = 2; i <= length; ++i) values += ",(?" + std::to_string(i) + ")";
  values += ")";
  std::string sql;
  if (reactions)
    sql = "SELECT 0 AS \"kind\", r.\"message_id\" AS \"message_id\", r.\"name\" AS \"name\", NULL AS \"user\", "
          "r.\"me\" AS \"me\", r.\"count\" AS \"count\" FROM " +
          values + " AS ids CROSS JOIN \"reactions\" AS r ON r.\"message_id\" = ids.column1";
  if (operations)
    sql += std::string(reactions ? " UNION ALL " : "") +
           "SELECT 1 AS \"kind\", o.\"message_id\" AS \"message_id\", o.\"key\" AS \"name\", o.\"user\" AS \"user\", "
           "o.\"me\" AS \"me\", o.\"count\" AS \"count\" FROM " +
           values + " AS ids CROSS JOIN \"user_operation\" AS o ON o.\"message_id\" = ids.column1";
  return texts.emplace(key, std::move(sql)).first->second;
}

// Every row of one of the tables between two ids, in the order of its
// primary key (so each message's rows come as a probe of it yields them),
// with the columns of msgDaoAttachedSql.
const std::string& msgDaoSpanSql(bool operations) {
  static const std::string texts[2] = {
      "SELECT 0 AS \"kind\", \"message_id\", \"name\", NULL AS \"user\", \"me\", \"count\" FROM \"reactions\" "
      "WHERE \"message_id\" BETWEEN ? AND ? ORDER BY \"message_id\", \"name\"",
      "SELECT 1 AS \"kind\", \"message_id\", \"key\" AS \"name\", \"user\", \"me\", \"count\" FROM \"user_operation\" "
      "WHERE \"message_id\" BETWEEN ? AND ? ORDER BY \"message_id\", \"key\""};
  return texts[operations ? 1 : 0];
}

// A span read serves lists this long or longer; a shorter one is probed.
constexpr size_t kMsgDaoSpanLeast = 8;
// Rows of other messages a sweep may meet at its start, before its pace
// over the ids it has passed is held against the limit.
constexpr size_t kMsgDaoSpanSlack = 4;

struct MsgDaoAttached {
  std::vector<std::vector<models::ReactionPtr>> reactions;
  std::vector<std::vector<models::UserOperationStruct>> operations;
};

// The reactions and (with `operations`) user operations under the rows,
// each list at its message's position. With `span` (the rows are a run of
// one channel's messages) each table is first read in one sweep of its key
// between the lowest and the highest id instead of a probe per id; a sweep
// meeting more rows of other messages than half the ids, or meeting them
// faster than that over the ids it has passed, stops, and the ids it has not
// passed are probed.
MsgDaoAttached msgDaoReadAttached(Connection& c, const std::vector<int64_t>& ids, bool operations, bool span) {
  MsgDaoAttached out;
  out.reactions.resize(ids.size());
  if (operations) out.operations.resize(ids.size());
  if (ids.empty()) return out;
  // Each id once. A page's or a search's ids come strictly ordered, which
  // shows them distinct with no sort; others are distinct when one sorted
  // copy shows it.
  const bool falling = std::adjacent_find(ids.begin(), ids.end(), std::less_equal<>()) == ids.end();
  const bool rising = !falling && std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end();
  std::vector<int64_t> list(ids);
  if (!falling && !rising) {
    std::sort(list.begin(), list.end());
    if (std::adjacent_find(list.begin(), list.end()) == list.end()) {
      list = ids;
    } else {
      list.clear();
      std::unordered_set<int64_t> seen;
      for (int64_t id : ids)
        if (seen.insert(id).second) list.push_back(id);
    }
  }
  const auto [low, high] = std::minmax_element(list.begin(), list.end());
  const int64_t lowest = *low, highest = *high;
  // The statement's positions, the same for every text of it.
  static const Columns names(std::vector<std::string>{"kind", "message_id", "name", "user", "me", "count"});
  static const Columns opNames(std::vector<std::string>{"kind", "message_id", "key", "user", "me", "count"});
  static const ReactionStructX::Columns reactionAt(names);
  static const UserOperationStructX::Columns operationAt(opNames);
  // The reactions are read into one block the records share (each pointer
  // aliases its own element): one allocation for them all, not one each.
  thread_local std::vector<std::pair<size_t, models::ReactionStruct>> placed;
  placed.clear();
  auto take = [&](const StatementRow& row, bool operation, size_t at) {
    if (operation) {
      out.operations[at].push_back(UserOperationStructX::fromRow(row, operationAt));
    } else {
      ReactionStructX::fromRow(placed.emplace_back(at, models::ReactionStruct{}).second, row, reactionAt);
    }
  };
  std::vector<int64_t> probeReactions, probeOperations;
  if (span && list.size() >= kMsgDaoSpanLeast) {
    // The ids ascending with their first positions, as a sweep yields them.
    std::vector<std::pair<int64_t, size_t>> order;
    order.reserve(list.size());
    for (int64_t id : list) order.emplace_back(id, order.size());
    if (list.size() != ids.size()) {
      for (auto& [id, at] : order) at = size_t(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }
    if (falling) {
      std::reverse(order.begin(), order.end());
    } else if (!rising) {
      std::sort(order.begin(), order.end());
    }
    // Past half the ids in rows of other messages a sweep costs more than
    // the probes it saves; one meeting them faster than that pace stops early.
    const size_t foreignLimit = list.size() / 2;
    for (const bool operation : {false, true}) {
      if (operation && !operations) break;
      size_t next = 0, foreign = 0;
      int64_t stoppedAt = 0;
      const bool whole =
          c.eachInPlaceWhile(msgDaoSpanSql(operation), {lowest, highest}, [&](const StatementRow& row) {
            const int64_t id = readInt(row, 1, "message_id");
            while (next < order.size() && order[next].first < id) ++next;
            if (next < order.size() && order[next].first == id) {
              take(row, operation, order[next].second);
            } else if (++foreign > foreignLimit ||
                       foreign > kMsgDaoSpanSlack + foreignLimit * next / order.size()) {
              stoppedAt = id;
              return false;
            }
            return true;
          });
      // Every row of an id below the stop has been read; the row at it is another message's.
      if (!whole)
        for (int64_t id : list)
          if (id > stoppedAt) (operation ? probeOperations : probeReactions).push_back(id);
    }
  } else {
    probeReactions = list;
    if (operations) probeOperations = list;
  }
  MsgDaoCursor reactionCursor(ids), operationCursor(ids);
  std::vector<SqlValue> args;
  // One statement for both tables when they probe the same ids.
  const bool together = probeReactions == probeOperations;
  auto probe = [&](const std::vector<int64_t>& probed, bool reactions, bool withOperations) {
    for (size_t i = 0; i < probed.size(); i += kMsgDaoLongestIds) {
      const size_t n = std::min(kMsgDaoLongestIds, probed.size() - i);
      // A full page (the common read) binds its ids exactly, with no padding to probe.
      const size_t length =
          n == MessageDao::pageSize ? n : (n + kMsgDaoIdStep - 1) / kMsgDaoIdStep * kMsgDaoIdStep;
      args.assign(probed.begin() + std::ptrdiff_t(i), probed.begin() + std::ptrdiff_t(i + n));
      args.resize(length, SqlValue(nullptr));
      c.eachInPlace(msgDaoAttachedSql(length, reactions, withOperations), args, [&](const StatementRow& row) {
        const int64_t id = readInt(row, 1, "message_id");
        const bool operation = readInt(row, 0, "kind") != 0;
        if (const ptrdiff_t at = (operation ? operationCursor : reactionCursor).place(id); at >= 0)
          take(row, operation, size_t(at));
      });
    }
  };
  if (together) {
    if (!probeReactions.empty()) probe(probeReactions, true, operations);
  } else {
    if (!probeReactions.empty()) probe(probeReactions, true, false);
    if (!probeOperations.empty()) probe(probeOperations, false, true);
  }
  if (!placed.empty()) {
    auto block = std::make_shared<std::vector<models::ReactionStruct>>();
    block->reserve(placed.size());
    for (auto& [at, r] : placed) {
      block->push_back(std::move(r));
      out.reactions[at].push_back(models::ReactionPtr(block, &block->back()));
    }
    placed.clear();
  }
  return out;
}

// What the messages of `ids` attach, into `out`.
void msgDaoAttachIds(Connection& c, MsgDaoRows& out, const std::vector<int64_t>& ids, MsgReactions reactions,
                     bool operations, bool span) {
  out.reactions = reactions;
  out.operations = operations;
  if (reactions == MsgReactions::read) {
    auto attached = msgDaoReadAttached(c, ids, operations, span);
    out.reactionsOf = std::move(attached.reactions);
    out.operationsOf = std::move(attached.operations);
  } else if (operations) {
    out.operationsOf = msgDaoUnderPage<MsgDaoOperationReader>(c, tables::userOperation(), ids);
  }
}

}  // namespace

namespace message_read {

// What the read attaches to its rows; the page and its attached rows are
// read in one job, so a list never mixes two states.
MsgDaoRows msgDaoAttach(Connection& c, std::vector<MessageEntity> rows, MsgReactions reactions, bool operations,
                        bool span) {
  std::vector<int64_t> ids;
  ids.reserve(rows.size());
  for (const auto& e : rows) ids.push_back(e.messageId);
  MsgDaoRows out;
  out.rows = std::move(rows);
  msgDaoAttachIds(c, out, ids, reactions, operations, span);
  return out;
}

namespace {
// The record the read fills next, made when the records given run out.
models::MessageStruct& msgDaoNextRecord(MsgDaoRows& read) {
  if (read.filled == read.records.size()) read.records.push_back(std::make_shared<models::MessageStruct>());
  return *read.records[read.filled++];
}
// The reactions of the read's row `i` as the read takes them: those read, an empty list, or none.
std::optional<std::vector<models::ReactionPtr>> msgDaoTakeReactions(MsgDaoRows& read, size_t i) {
  if (read.reactions == MsgReactions::read) return std::move(read.reactionsOf[i]);
  if (read.reactions == MsgReactions::empty) return std::vector<models::ReactionPtr>{};
  return std::nullopt;
}
}  // namespace

void msgDaoReadInto(Connection& c, const SqlStatement& s, MsgDaoRows& out, MsgReactions reactions, bool operations,
                    bool span) {
  std::vector<int64_t> ids;
  ids.reserve(MessageDao::pageSize);
  c.readTransaction([&] {
    MessageEntity e;
    const SqlDateConverter::ReadScope zone;
    c.eachInPlace(s.sql, s.args, [&](const StatementRow& row) {
      MessageEntityX::fromData(e, row);
      ids.push_back(e.messageId);
      MessageEntityX::toMessage(msgDaoNextRecord(out), std::move(e), std::nullopt, std::nullopt, std::nullopt);
    });
    msgDaoAttachIds(c, out, ids, reactions, operations, span);
  });
  for (size_t i = 0; i < out.filled; ++i) {
    models::MessageStruct& m = *out.records[i];
    m.highlightContent = out.highlight;
    m.reactions = msgDaoTakeReactions(out, i);
    if (operations) m.messageKeys = std::move(out.operationsOf[i]);
  }
  // Freed here, on the thread that made them, as msgDaoFill frees its own.
  out.reactionsOf = {};
  out.operationsOf = {};
}

MessageDao::MessageList msgDaoRoom(size_t count) {
  MessageDao::MessageList room;
  if (count == 0) return room;
  room.reserve(count);
  // One block for them all, each pointer aliasing its own element: a record
  // is just over the size the allocator's thread cache serves, so one each
  // took the slow path (and a sweep of its free lists) every time.
  auto block = std::make_shared<models::MessageStruct[]>(count);
  for (size_t i = 0; i < count; ++i) room.push_back(models::MessagePtr(block, &block[i]));
  return room;
}

void msgDaoFill(MsgDaoRows& read) {
  for (size_t i = 0; i < read.rows.size(); ++i) {
    std::optional<std::vector<models::UserOperationStruct>> ops;
    if (read.operations) ops = std::move(read.operationsOf[i]);
    MessageEntityX::toMessage(msgDaoNextRecord(read), std::move(read.rows[i]), read.highlight,
                              msgDaoTakeReactions(read, i), std::move(ops));
  }
  // Freed here, on the thread that made them, not wherever the read goes.
  read.rows = {};
  read.reactionsOf = {};
  read.operationsOf = {};
}

MessageDao::MessageList msgDaoRecords(MsgDaoRows read) {
  msgDaoFill(read);
  read.records.resize(read.filled);
  return std::move(read.records);
}

QCoro::Task<MessageDao::MessageList> msgDaoRecordsOf(QCoro::Task<MsgDaoRows> read) {
  co_return msgDaoRecords(co_await read);
}

}  // namespace message_read

namespace {

using message_read::msgDaoAttach;
using message_read::msgDaoFill;
using message_read::msgDaoRecords;
using message_read::msgDaoRecordsOf;
using message_read::msgDaoRoom;

std::vector<MessageEntity> msgDaoRows(Connection& c, const SqlStatement& s) {
  std::vector<MessageEntity> rows;
  // Most reads are a page or less: no regrowth of these large records.
  rows.reserve(MessageDao::pageSize);
  const SqlDateConverter::ReadScope zone;
  c.eachInPlace(s.sql, s.args, [&](const StatementRow& row) { MessageEntityX::fromData(rows.emplace_back(), row); });
  return rows;
}

// The page and what it attaches in one read transaction, filled into the
// records of `room`.
MsgDaoRows msgDaoReadRows(Connection& c, const SqlStatement& s, MsgReactions reactions, bool operations,
                          MessageList room = {}, bool span = false) {
  MsgDaoRows out;
  out.records = std::move(room);
  message_read::msgDaoReadInto(c, s, out, reactions, operations, span);
  return out;
}

MessageList msgDaoRead(Connection& c, const SqlStatement& s, MsgReactions reactions, bool operations) {
  return msgDaoRecords(msgDaoReadRows(c, s, reactions, operations));
}

QCoro::Task<MessageDao::PageWithFailed> msgDaoRecordsOf(QCoro::Task<std::pair<MsgDaoRows, MsgDaoRows>> read) {
  auto rows = co_await read;
  co_return MessageDao::PageWithFailed{msgDaoRecords(std::move(rows.first)), msgDaoRecords(std::move(rows.second))};
}

MessagePtr msgDaoFirst(Connection& c, const SqlStatement& s, MsgReactions reactions, bool operations) {
  auto list = msgDaoRead(c, s, reactions, operations);
  return list.empty() ? nullptr : list.front();
}

bool msgDaoIsNormal(const MessageEntity& e) {
  const bool emptyReset =
      e.sendStatus == models::SendStatus::reset && e.type == models::MessageType::text && e.content.empty();
  return !emptyReset && e.sendStatus != models::SendStatus::incomplete;
}

// Length in UTF-16 code units of UTF-8 text.
int64_t msgDaoUtf16Length(const std::string& s) {
  int64_t n = 0;
  for (unsigned char ch : s) {
    if ((ch & 0xC0) != 0x80) ++n;
    if (ch >= 0xF0) ++n;
  }
  return n;
}

std::string msgDaoPlainValue(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_object()) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, item] : v.items()) {
      out += (first ? "" : ", ") + k + ": " + msgDaoPlainValue(item);
      first = false;
    }
    return out + "}";
  }
  if (v.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + msgDaoPlainValue(v[i]);
    return out + "]";
  }
  return v.dump();
}

std::vector<int64_t> msgDaoUnique(const std::vector<int64_t>& ids) {
  std::vector<int64_t> out;
  std::unordered_set<int64_t> seen;
  for (int64_t id : ids)
    if (seen.insert(id).second) out.push_back(id);
  return out;
}

// The satellites of the messages matched by `where` (over `messages`), then
// the messages themselves; the trigger removes their full-text entries.
void msgDaoDeleteWhere(std::vector<SqlStatement>& batch, const std::string& where, const std::vector<SqlValue>& args) {
  for (const char* table : {"reactions", "translate_messages", "user_operation"})
    batch.push_back({std::string("DELETE FROM \"") + table +
                         "\" WHERE \"message_id\" IN (SELECT \"message_id\" FROM \"messages\" WHERE " + where + ")",
                     args});
  batch.push_back({"DELETE FROM \"messages\" WHERE " + where, args});
}

// The same condition straight on every table: all four have channel_id and message_id.
void msgDaoDeleteDirect(std::vector<SqlStatement>& batch, const std::string& where, const std::vector<SqlValue>& args) {
  for (const char* table : {"messages", "reactions", "translate_messages", "user_operation"})
    batch.push_back({std::string("DELETE FROM \"") + table + "\" WHERE " + where, args});
}

void msgDaoAddReactions(std::vector<SqlStatement>& batch, const models::MessageStruct& m) {
  if (!m.reactions) return;
  for (const auto& r : *m.reactions)
    if (r)
      batch.push_back(
          upsertStatement(tables::reactions(), ReactionStructX::toCompanion(*r, m.channelId, m.messageId).toValues()));
}

void msgDaoAddOperations(std::vector<SqlStatement>& batch, const models::MessageStruct& m) {
  for (const auto& op : m.messageKeys)
    batch.push_back(upsertStatement(tables::userOperation(),
                                    UserOperationStructX::toCompanion(op, m.channelId, m.messageId).toValues()));
}

MessageList msgDaoOne(const models::MessageStruct& m) { return {std::make_shared<models::MessageStruct>(m)}; }

QCoro::Task<> msgDaoFail(std::exception_ptr error) {
  std::rethrow_exception(error);
  co_return;
}

// Builds the statements now; the task carries a failure of building.
template <typename Build>
QCoro::Task<> msgDaoSubmit(Build build, const std::function<QCoro::Task<>(std::vector<SqlStatement>)>& submit) {
  std::vector<SqlStatement> batch;
  try {
    build(batch);
  } catch (...) {
    return msgDaoFail(std::current_exception());
  }
  return submit(std::move(batch));
}

}  // namespace

std::optional<int64_t> StoredMessageIds::getLastMessageId(const std::string& channelId) {
  // Asked on every send: with nothing queued the read runs here, without the trip to the worker and back.
  return database_.runAndWait([&channelId](Connection& c) -> std::optional<int64_t> {
    const auto rows =
        c.query("SELECT \"message_id\" FROM \"messages\" WHERE \"channel_id\" = ? ORDER BY \"message_id\" DESC LIMIT 1",
                {channelId});
    if (rows.empty()) return std::nullopt;
    return std::get<int64_t>(rows.front()["message_id"]);
  });
}

MessageDao::MessageDao(SqlDatabase& database, Clock now)
    : database_(database),
      systemClock_(!now),
      now_(now ? std::move(now) : Clock([] { return models::SystemTime::instance().now(); })),
      idSource_(database) {}

int64_t MessageDao::nowSeconds() const {
  // Whole seconds, truncated toward zero as a stored date is.
  if (systemClock_) return models::SystemTime::instance().nowMs() / 1000;
  return std::get<int64_t>(SqlDateConverter::toSql(now_()));
}

QCoro::Task<> MessageDao::submit(std::vector<SqlStatement> statements) {
  co_await database_.batch(std::move(statements));
}

// ---- reads ----

QCoro::Task<MessagePtr> MessageDao::getLastMessage(std::string channelId) {
  SqlStatement s{
      msgDaoSelect() + " WHERE " + kMsgNormal + " AND " + kMsgNotDestructed + " ORDER BY \"message_id\" DESC LIMIT 1",
      {channelId, nowSeconds()}};
  return database_.run([s = std::move(s)](Connection& c) { return msgDaoFirst(c, s, MsgReactions::empty, false); });
}

QCoro::Task<std::optional<int64_t>> MessageDao::getLastMessageId(std::string channelId) {
  return database_.run([channelId = std::move(channelId)](Connection& c) -> std::optional<int64_t> {
    const auto rows =
        c.query("SELECT \"message_id\" FROM \"messages\" WHERE \"channel_id\" = ? ORDER BY \"message_id\" DESC LIMIT 1",
                {channelId});
    if (rows.empty()) return std::nullopt;
    return std::get<int64_t>(rows.front()["message_id"]);
  });
}

QCoro::Task<MessagePtr> MessageDao::getSingleMessage(int64_t messageId, bool getReactions) {
  SqlStatement s{msgDaoSelect() + " WHERE \"message_id\" = ?", {messageId}};
  return database_.run([s = std::move(s), getReactions](Connection& c) {
    return msgDaoFirst(c, s, getReactions ? MsgReactions::read : MsgReactions::none, getReactions);
  });
}

QCoro::Task<MessageList> MessageDao::getMessages(std::string channelId, std::optional<int64_t> startId, bool before) {
  SqlStatement s{msgDaoPageSql(startId.has_value(), before), {std::move(channelId), nowSeconds()}};
  if (startId) s.args.emplace_back(*startId);
  // A page is a short read the list waits for: read at once when the worker is idle.
  return msgDaoRecordsOf(database_.runHere([s = std::move(s), room = msgDaoRoom(pageSize)](Connection& c) mutable {
    return msgDaoReadRows(c, s, MsgReactions::read, true, std::move(room), true);
  }));
}

QCoro::Task<std::pair<MessageList, MessageList>> MessageDao::getAroundMessages(std::string channelId,
                                                                               int64_t messageId) {
  auto older = co_await getMessages(channelId, messageId, true);
  auto newer = co_await getMessages(channelId, messageId, false);
  co_return std::make_pair(std::move(older), std::move(newer));
}

namespace {

MsgDaoRows msgDaoLatestNormal(Connection& c, const std::string& channelId, int64_t now) {
  std::vector<MessageEntity> result;
  std::optional<int64_t> firstId;
  while (result.empty()) {
    SqlStatement s{msgDaoSelect() + " WHERE \"channel_id\" = ? AND \"in_timeline\" = 1 AND " + kMsgNotDestructed,
                   {channelId, now}};
    if (firstId) {
      s.sql += " AND \"message_id\" < ?";
      s.args.emplace_back(*firstId);
    }
    s.sql += " ORDER BY \"message_id\" DESC LIMIT " + std::to_string(MessageDao::pageSize);
    auto page = msgDaoRows(c, s);
    log::info("queryMsg length: " + std::to_string(page.size()));
    if (page.empty()) break;
    firstId = page.back().messageId;
    for (auto& e : page) {
      if (msgDaoIsNormal(e)) {
        result.push_back(std::move(e));
      } else if (!result.empty()) {
        break;
      }
    }
  }
  return msgDaoAttach(c, std::move(result), MsgReactions::read, true, true);
}

}  // namespace

QCoro::Task<MessageList> MessageDao::getLatestNormalMessages(std::string channelId) {
  const int64_t now = nowSeconds();
  return msgDaoRecordsOf(database_.run([channelId, now, room = msgDaoRoom(pageSize)](Connection& c) mutable {
    MsgDaoRows out;
    c.readTransaction([&] { out = msgDaoLatestNormal(c, channelId, now); });
    out.records = std::move(room);
    msgDaoFill(out);
    log::info("getLatestNormalMessages: " + channelId + ", length: " + std::to_string(out.filled));
    return out;
  }));
}

QCoro::Task<MessagePtr> MessageDao::getFirstMessageBeforeId(std::string channelId, int64_t messageId) {
  SqlStatement s{msgDaoSelect() +
                     " WHERE \"message_id\" < ? AND \"in_timeline\" = 1 AND \"channel_id\" = ?"
                     " ORDER BY \"message_id\" DESC LIMIT 1",
                 {messageId, channelId}};
  return database_.run([s = std::move(s)](Connection& c) { return msgDaoFirst(c, s, MsgReactions::none, false); });
}

QCoro::Task<MessagePtr> MessageDao::getFirstMessageAfterId(std::string channelId, int64_t messageId,
                                                           std::string userId) {
  SqlStatement s{msgDaoSelect() + " WHERE " + kMsgNormal +
                     " AND \"message_id\" > ? AND \"author\" IS NOT ? ORDER BY \"message_id\" ASC LIMIT 1",
                 {channelId, messageId, userId}};
  return database_.run([s = std::move(s)](Connection& c) { return msgDaoFirst(c, s, MsgReactions::read, false); });
}

QCoro::Task<int64_t> MessageDao::getChannelMessageCount(std::string channelId, std::string userId,
                                                        std::optional<int64_t> messageId) {
  SqlStatement s{
      std::string("SELECT COUNT(*) AS n FROM \"messages\" WHERE ") + kMsgNormal + " AND " + kMsgNotDestructed,
      {channelId, nowSeconds()}};
  if (messageId) {
    s.sql += " AND \"message_id\" > ?";
    s.args.emplace_back(*messageId);
  }
  s.sql += " AND \"author\" IS NOT ? AND \"retract_id\" IS NULL";
  s.args.emplace_back(userId);
  const auto rows = co_await database_.query(std::move(s));
  if (rows.empty() || isNull(rows.front()["n"])) co_return 0;
  co_return std::get<int64_t>(rows.front()["n"]);
}

QCoro::Task<MessageList> MessageDao::getSendFailedMessagesBetween(std::string channelId, std::optional<int64_t> upperId,
                                                                  std::optional<int64_t> lowerId) {
  SqlStatement s{msgDaoSelect() + " WHERE \"channel_id\" = ? AND \"send_status\" = 3", {channelId}};
  if (lowerId) {
    s.sql += " AND \"message_id\" > ?";
    s.args.emplace_back(*lowerId);
  }
  if (upperId) {
    s.sql += " AND \"message_id\" < ?";
    s.args.emplace_back(*upperId);
  }
  return msgDaoRecordsOf(
      database_.run([s = std::move(s)](Connection& c) { return msgDaoReadRows(c, s, MsgReactions::read, false); }));
}

QCoro::Task<MessageDao::PageWithFailed> MessageDao::getMessagesWithSendFailed(
    std::string channelId, std::optional<int64_t> startId, bool before, bool latest,
    std::optional<int64_t> knownLowest, std::optional<int64_t> knownHighest) {
  SqlStatement page{msgDaoPageSql(startId.has_value(), before), {channelId, nowSeconds()}};
  if (startId) page.args.emplace_back(*startId);
  return msgDaoRecordsOf(database_.runHere([page = std::move(page), channelId = std::move(channelId), latest,
                                            knownLowest, knownHighest, room = msgDaoRoom(pageSize)](Connection& c) mutable {
    std::pair<MsgDaoRows, MsgDaoRows> out;
    out.first = msgDaoReadRows(c, page, MsgReactions::read, true, std::move(room), true);
    std::optional<int64_t> bound = latest ? knownLowest : knownHighest;
    for (size_t i = 0; i < out.first.filled; ++i) {
      const int64_t id = out.first.records[i]->messageId;
      if (!bound || (latest ? id < *bound : id > *bound)) bound = id;
    }
    if (!bound) return out;
    SqlStatement failed{msgDaoSelect() + " WHERE \"channel_id\" = ? AND \"send_status\" = 3" +
                            (latest ? " AND \"message_id\" > ?" : " AND \"message_id\" < ?"),
                        {channelId, *bound}};
    out.second = msgDaoReadRows(c, failed, MsgReactions::read, false);
    return out;
  }));
}

namespace {

// The rendered row "{key: value, ...}" of getMessagesTotalSize, for the rows SQL does not size.
int64_t msgDaoRenderedLength(const Json& j) {
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : j.items()) {
    text += (first ? "" : ", ") + key + ": " + msgDaoPlainValue(value);
    first = false;
  }
  return msgDaoUtf16Length(text + "}");
}

// UTF-16 units of a text cell, as msgDaoUtf16Length counts them; NULL stays NULL.
void msgDaoUtf16LengthSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const auto* bytes = sqlite3_value_text(argv[0]);
  const int size = sqlite3_value_bytes(argv[0]);
  int64_t n = 0;
  for (int i = 0; i < size; ++i) {
    if ((bytes[i] & 0xC0) != 0x80) ++n;
    if (bytes[i] >= 0xF0) ++n;
  }
  sqlite3_result_int64(ctx, n);
}

// The rendered length of a row by SQL, for the rows whose every cell renders plainly: no nested JSON, codes the
// enumerations know, cells of the column's own kind; NULL for the rest, which take the entity's own rendering.
const std::string& msgDaoRenderedSizeSql(bool inTrigger) {
  static const auto build = [](const std::string& row) {
    const auto col = [&](const char* column) { return row + "\"" + column + "\""; };
    // The keys and separators are the same for every row: "{", "}", each "key: " and the ", " between values.
    const Json keys = MessageEntity{}.toJson();
    int64_t fixed = 2 + 2 * int64_t(keys.size() - 1);
    for (const auto& [key, value] : keys.items()) fixed += int64_t(key.size()) + 2;
    std::string knownTypes;
    for (int code = 0; code < 256; ++code)
      if (models::messageTypeValue(models::messageTypeFromValue(code)) == code)
        knownTypes += (knownTypes.empty() ? "" : ",") + std::to_string(code);
    const auto digits = [&](const char* column) { return "LENGTH(CAST(" + col(column) + " AS TEXT))"; };
    const auto optDigits = [&](const char* column) { return "IFNULL(" + digits(column) + ", 4)"; };
    const auto flag = [&](const char* column) { return "CASE " + col(column) + " WHEN 1 THEN 4 ELSE 5 END"; };
    const auto millis = [&](const char* column) {
      return "IFNULL(LENGTH(CAST(" + col(column) + " * 1000 AS TEXT)), 4)";
    };
    // Each text cell's UTF-16 units; a missing one renders "null", a missing content or author nothing.
    std::string texts = "korvella_utf16_length(" + col("channel_id") + ")";
    for (const char* column : {"community_id", "content_links", "pin_id", "retract_id"})
      texts += " + IFNULL(korvella_utf16_length(" + col(column) + "), 4)";
    for (const char* column : {"content", "author"})
      texts += " + IFNULL(korvella_utf16_length(" + col(column) + "), 0)";
    // attachments, call_data, components and cross render "null"; send_status one digit.
    const std::string sum = std::to_string(fixed + 4 * 4 + 1) + " + " + texts + " + " + digits("message_id") +
                            " + " + digits("type") + " + " + optDigits("reference_id") + " + " + optDigits("status") +
                            " + " + optDigits("nonce") + " + " + flag("is_edited") + " + " + digits("flags") + " + " +
                            flag("in_timeline") + " + " + millis("destruct_at") + " + " + optDigits("destruct_ttl") +
                            " + " + millis("msg_time");
    const auto ofKind = [&](const char* column, const char* kind, bool nullable) {
      return "(typeof(" + col(column) + ") = '" + kind + "'" + (nullable ? " OR " + col(column) + " IS NULL)" : ")");
    };
    std::string plain = col("attachments") + " IS NULL AND " + col("call_data") + " IS NULL AND " +
                        col("components") + " IS NULL AND " + col("cross") + " IS NULL AND " + col("type") +
                        " IN (" + knownTypes + ") AND " + col("send_status") + " BETWEEN 0 AND 5 AND (" +
                        col("status") + " IS NULL OR " + col("status") + " BETWEEN 0 AND 1)";
    for (const char* column : {"message_id", "type", "send_status", "is_edited", "flags", "in_timeline"})
      plain += " AND " + ofKind(column, "integer", false);
    for (const char* column : {"reference_id", "status", "nonce", "destruct_at", "destruct_ttl", "msg_time"})
      plain += " AND " + ofKind(column, "integer", true);
    plain += " AND " + ofKind("channel_id", "text", false);
    for (const char* column : {"community_id", "content", "content_links", "author", "pin_id", "retract_id"})
      plain += " AND " + ofKind(column, "text", true);
    return "CASE WHEN " + plain + " THEN " + sum + " END";
  };
  static const std::string bare = build(""), ofNew = build("NEW.");
  return inTrigger ? ofNew : bare;
}

}  // namespace

void MessageDao::keepRenderedSizes(Connection& c, bool refill) {
  sqlite3_create_function(c.handle(), "korvella_utf16_length", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                          msgDaoUtf16LengthSql, nullptr, nullptr);
  if (refill) c.exec("DROP TABLE IF EXISTS \"message_sizes\"");
  // Filled once from the stored rows when a file first meets it; from then on the triggers keep it.
  if (c.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'message_sizes'").empty()) {
    c.transaction([&] {
      c.exec("CREATE TABLE \"message_sizes\" (\"message_id\" INTEGER PRIMARY KEY, \"size\" INTEGER)");
      c.exec("INSERT INTO \"message_sizes\" SELECT \"message_id\", " + msgDaoRenderedSizeSql(false) +
             " FROM \"messages\"");
    });
  }
  // Temporary, on this connection alone: the triggers call a function only this program registers, so a file
  // opened elsewhere still takes writes.
  // No conflict clause inside: the writing statement's own would override it.
  const std::string keep = "DELETE FROM main.\"message_sizes\" WHERE \"message_id\" = NEW.\"message_id\"; "
                           "INSERT INTO main.\"message_sizes\" VALUES (NEW.\"message_id\", " +
                           msgDaoRenderedSizeSql(true) + ");";
  c.exec("CREATE TEMP TRIGGER IF NOT EXISTS message_sizes_insert AFTER INSERT ON main.\"messages\" BEGIN " + keep +
         " END;");
  c.exec("CREATE TEMP TRIGGER IF NOT EXISTS message_sizes_update AFTER UPDATE ON main.\"messages\" BEGIN "
         "DELETE FROM main.\"message_sizes\" WHERE \"message_id\" = OLD.\"message_id\"; " + keep + " END;");
  c.exec("CREATE TEMP TRIGGER IF NOT EXISTS message_sizes_delete AFTER DELETE ON main.\"messages\" BEGIN "
         "DELETE FROM main.\"message_sizes\" WHERE \"message_id\" = OLD.\"message_id\"; END;");
}

QCoro::Task<int64_t> MessageDao::getMessagesTotalSize() {
  return database_.run([](Connection& c) {
    const std::vector<Row> sums =
        c.query("SELECT IFNULL(SUM(\"size\"), 0), COUNT(*) - COUNT(\"size\") FROM \"message_sizes\"");
    int64_t total = sums.empty() ? 0 : PlainConverter<int64_t>::fromSql(sums[0].at(0, "plain"));
    const int64_t others = sums.empty() ? 0 : PlainConverter<int64_t>::fromSql(sums[0].at(1, "others"));
    if (others == 0) return total;
    // Row by row, so the table is never held in memory at once.
    c.each(msgDaoSelect() + " WHERE \"message_id\" IN (SELECT \"message_id\" FROM \"message_sizes\" WHERE \"size\" "
                            "IS NULL)",
           {}, [&](const Row& row) { total += msgDaoRenderedLength(MessageEntityX::fromData(row).toJson()); });
    return total;
  });
}

// ---- writes ----

QCoro::Task<> MessageDao::insertMessage(const models::MessageStruct& message, const PlainTextMap& plainTextMap,
                                        const InsertOptions& options) {
  return msgDaoSubmit(
      [&](std::vector<SqlStatement>& batch) {
        if (options.reference) {
          batch.push_back(insertIfAbsentStatement(tables::messages(),
                                                  MessageEntityX::fromMessage(*options.reference, false).toValues()));
          if (options.referencePlainTextMap && !options.referencePlainTextMap->empty())
            addBatchInsertWithConflictUpdateFts(batch, {options.reference}, *options.referencePlainTextMap);
        }
        msgDaoAddReactions(batch, message);
        batch.push_back(upsertStatement(tables::messages(),
                                        MessageEntityX::fromMessage(message, true, options.sendStatus).toValues()));
        addBatchInsertWithConflictUpdateFts(batch, msgDaoOne(message), plainTextMap);
      },
      [this](auto b) { return submit(std::move(b)); });
}

QCoro::Task<> MessageDao::updateMessage(const models::MessageStruct& message, const std::string& plainText) {
  return msgDaoSubmit(
      [&](std::vector<SqlStatement>& batch) {
        batch.push_back(upsertStatement(tables::messages(), MessageStructX::toMessagesCompanion(message).toValues()));
        addBatchInsertWithConflictUpdateFts(batch, msgDaoOne(message), {{message.messageId, plainText}});
        batch.push_back({"DELETE FROM \"reactions\" WHERE \"message_id\" = ?", {message.messageId}});
        msgDaoAddReactions(batch, message);
        batch.push_back({"DELETE FROM \"user_operation\" WHERE \"message_id\" = ?", {message.messageId}});
        msgDaoAddOperations(batch, message);
      },
      [this](auto b) { return submit(std::move(b)); });
}

QCoro::Task<> MessageDao::batchUpdateMessages(
    const MessageList& messages, const PlainTextMap& plainTextMap,
    const std::vector<std::pair<models::MessagePtr, models::UserStruct>>& references,
    const PlainTextMap& referencePlainTextMap) {
  return msgDaoSubmit(
      [&](std::vector<SqlStatement>& batch) {
        for (const auto& m : messages) msgDaoAddReactions(batch, *m);
        for (const auto& m : messages) msgDaoAddOperations(batch, *m);
        MessageList targets;
        for (const auto& [target, author] : references)
          batch.push_back(upsertStatement(tables::users(), UserStructX::toCompanion(author).toValues()));
        for (const auto& [target, author] : references) {
          batch.push_back(
              insertIfAbsentStatement(tables::messages(), MessageEntityX::fromMessage(*target, false).toValues()));
          targets.push_back(target);
        }
        addBatchInsertWithConflictUpdateFts(batch, targets, referencePlainTextMap);
        for (const auto& m : messages)
          batch.push_back(
              upsertStatement(tables::messages(), MessageStructX::toMessagesCompanion(*m, true).toValues()));
        addBatchInsertWithConflictUpdateFts(batch, messages, plainTextMap);
      },
      [this](auto b) { return submit(std::move(b)); });
}

QCoro::Task<> MessageDao::batchUpdateOfflineMessages(const MessageList& messages, const PlainTextMap& plainTextMap,
                                                     const std::vector<int64_t>& deleteIds,
                                                     const std::vector<MessagesCompanion>& recallPatches,
                                                     const std::vector<int64_t>& resetIds) {
  return msgDaoSubmit(
      [&](std::vector<SqlStatement>& batch) {
        for (const auto& m : messages)
          batch.push_back(
              upsertStatement(tables::messages(), MessageStructX::toMessagesCompanion(*m, true).toValues()));
        addBatchInsertWithConflictUpdateFts(batch, messages, plainTextMap);
        for (size_t i = 0; i < resetIds.size(); i += deleteChunkSize) {
          const size_t n = std::min(deleteChunkSize, resetIds.size() - i);
          SqlStatement s{"UPDATE \"messages\" SET \"send_status\" = 5 WHERE \"message_id\" IN (" + msgDaoMarks(n) + ")",
                         {}};
          for (size_t k = 0; k < n; ++k) s.args.emplace_back(resetIds[i + k]);
          batch.push_back(std::move(s));
        }
        std::vector<int64_t> recalled;
        for (const auto& patch : recallPatches) {
          if (!patch.messageId.present() || patch.messageId.isNull()) throw MissingFieldError("messages", "messageId");
          MessagesCompanion columns = patch;
          columns.messageId = Slot<int64_t>();
          if (!columns.toValues().empty())
            batch.push_back(updateStatement(tables::messages(), columns.toValues(), "\"message_id\" = ?",
                                            {patch.messageId.value()}));
          recalled.push_back(patch.messageId.value());
        }
        addBatchDeleteFts(batch, recalled);
        const auto ids = msgDaoUnique(deleteIds);
        for (size_t i = 0; i < ids.size(); i += deleteChunkSize) {
          const size_t n = std::min(deleteChunkSize, ids.size() - i);
          std::vector<SqlValue> args(ids.begin() + i, ids.begin() + i + n);
          msgDaoDeleteDirect(batch, "\"message_id\" IN (" + msgDaoMarks(n) + ")", args);
        }
        addBatchDeleteFts(batch, ids);
      },
      [this](auto b) { return submit(std::move(b)); });
}

QCoro::Task<> MessageDao::insertOffTimelineMessageIfAbsent(const models::MessageStruct& message) {
  return msgDaoSubmit(
      [&](std::vector<SqlStatement>& batch) {
        batch.push_back(insertIfAbsentStatement(tables::messages(),
                                                MessageStructX::toMessagesCompanion(message, false).toValues()));
      },
      [this](auto b) { return submit(std::move(b)); });
}

QCoro::Task<> MessageDao::reinsertMessage(int64_t oldId, const models::MessageStruct& message,
                                          const std::string& plainText) {
  return msgDaoSubmit(
      [&](std::vector<SqlStatement>& batch) {
        if (oldId != message.messageId) {
          // Nothing may stay under the local id: a later message could reuse it.
          msgDaoDeleteDirect(batch, "\"message_id\" = ?", {oldId});
        } else {
          batch.push_back({"DELETE FROM \"messages\" WHERE \"message_id\" = ?", {oldId}});
        }
        batch.push_back(upsertStatement(tables::messages(), MessageEntityX::fromMessage(message, true).toValues()));
        addBatchInsertWithConflictUpdateFts(batch, msgDaoOne(message), {{message.messageId, plainText}});
      },
      [this](auto b) { return submit(std::move(b)); });
}

QCoro::Task<> MessageDao::patchMessage(int64_t messageId, const MessagesCompanion& patch) {
  return msgDaoSubmit(
      [&](std::vector<SqlStatement>& batch) {
        const RowValues values = patch.toValues();
        if (values.empty()) return;
        batch.push_back(updateStatement(tables::messages(), values, "\"message_id\" = ?", {messageId}));
      },
      [this](auto b) { return submit(std::move(b)); });
}

QCoro::Task<> MessageDao::setDestructAt(int64_t messageId, QDateTime destructAt) {
  return msgDaoSubmit(
      [&](std::vector<SqlStatement>& batch) {
        MessagesCompanion patch;
        patch.destructAt = destructAt;
        batch.push_back(updateStatement(tables::messages(), patch.toValues(),
                                        "\"message_id\" = ? AND \"destruct_ttl\" IS NOT NULL", {messageId}));
      },
      [this](auto b) { return submit(std::move(b)); });
}

QCoro::Task<> MessageDao::deleteMessage(int64_t messageId) {
  return msgDaoSubmit(
      [&](std::vector<SqlStatement>& batch) {
        msgDaoDeleteDirect(batch, "\"message_id\" = ?", {messageId});
        addBatchDeleteFts(batch, {messageId});
      },
      [this](auto b) { return submit(std::move(b)); });
}

QCoro::Task<> MessageDao::deleteMessagesByIds(std::vector<int64_t> messageIds) {
  const auto ids = msgDaoUnique(messageIds);
  for (size_t i = 0; i < ids.size(); i += deleteChunkSize) {
    const size_t n = std::min(deleteChunkSize, ids.size() - i);
    std::vector<int64_t> chunk(ids.begin() + i, ids.begin() + i + n);
    std::vector<SqlStatement> batch;
    msgDaoDeleteDirect(batch, "\"message_id\" IN (" + msgDaoMarks(n) + ")",
                       std::vector<SqlValue>(chunk.begin(), chunk.end()));
    addBatchDeleteFts(batch, chunk);
    co_await database_.batch(std::move(batch));
  }
}

QCoro::Task<> MessageDao::deleteFailedMessagesByNonce(std::string channelId, std::vector<int64_t> nonces) {
  for (size_t i = 0; i < nonces.size(); i += deleteChunkSize) {
    const size_t n = std::min(deleteChunkSize, nonces.size() - i);
    std::vector<SqlValue> args{channelId};
    for (size_t k = 0; k < n; ++k) args.emplace_back(nonces[i + k]);
    std::vector<SqlStatement> batch;
    msgDaoDeleteWhere(
        batch, "\"channel_id\" = ? AND \"message_id\" IN (" + msgDaoMarks(n) + ") AND \"send_status\" = 3", args);
    co_await database_.batch(std::move(batch));
  }
}

QCoro::Task<bool> MessageDao::deleteMessagesKeepSize(std::string channelId) {
  SqlStatement pivotQuery{std::string("SELECT \"message_id\" FROM \"messages\" WHERE ") + kMsgNormal +
                              " ORDER BY \"message_id\" DESC LIMIT 2 OFFSET " + std::to_string(keepSize - 1),
                          {channelId}};
  // The 200th newest normal message is the pivot; a second row (a 201st)
  // shows there is anything to cut.
  const auto rows = co_await database_.query(std::move(pivotQuery));
  if (rows.size() < 2) co_return false;
  const int64_t pivot = std::get<int64_t>(rows.front()["message_id"]);
  log::info("deleteMessagesKeepSize: " + channelId + ", size: " + std::to_string(keepSize) +
            ", data: " + std::to_string(pivot));
  std::vector<SqlStatement> batch;
  msgDaoDeleteDirect(batch, "\"channel_id\" = ? AND \"message_id\" < ?", {channelId, pivot});
  co_await database_.batch(std::move(batch));
  co_return true;
}

QCoro::Task<> MessageDao::deleteMessagesBeforeStartId(std::string channelId, int64_t startId) {
  std::vector<SqlStatement> batch;
  msgDaoDeleteDirect(batch, "\"channel_id\" = ? AND \"message_id\" < ?", {channelId, startId});
  co_await database_.batch(std::move(batch));
}

QCoro::Task<> MessageDao::deleteChannel(std::string channelId) {
  std::vector<SqlStatement> batch;
  msgDaoDeleteDirect(batch, "\"channel_id\" = ?", {channelId});
  co_await database_.batch(std::move(batch));
}

QCoro::Task<> MessageDao::clear() {
  return database_.run([](Connection& c) {
    c.transaction([&] {
      c.exec("DROP TRIGGER IF EXISTS messages_fts_delete;");
      c.exec("DROP TABLE IF EXISTS messages_fts;");
      // Emptied while the trigger is gone; the full-text table and its
      // trigger then come back together, as every other path creates them.
      for (const char* table : {"messages", "reactions", "translate_messages", "user_operation"})
        c.execute(std::string("DELETE FROM \"") + table + "\"");
      AppDatabase::createFtsTable(c);
    });
  });
}

}  // namespace korvella::db
