// Message reads shared by the message DAO's files. A page's records are made
// empty on the caller's thread, which frees them, and filled on the worker:
// a record is too large for the allocator's per-thread cache, and one made on
// the worker would go back to the worker's heap under its lock.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/database/dao/message_dao.h"

namespace korvella::db::message_read {

enum class MsgReactions { none, empty, read };

struct MsgDaoRows {
  std::vector<MessageEntity> rows;
  MsgReactions reactions = MsgReactions::none;
  bool operations = false;
  std::vector<std::vector<models::ReactionPtr>> reactionsOf;
  std::vector<std::vector<models::UserOperationStruct>> operationsOf;
  std::optional<std::string> highlight;  // the records' highlighted text (a search's query)
  // The records: made on the caller (msgDaoRoom), filled by msgDaoFill or
  // msgDaoReadInto, the first `filled` of them in use.
  MessageDao::MessageList records;
  size_t filled = 0;
};

// Reads what the rows attach, in the caller's read transaction; `span` when
// the rows are a run of one channel's messages (a page).
MsgDaoRows msgDaoAttach(Connection& c, std::vector<MessageEntity> rows, MsgReactions reactions, bool operations,
                        bool span = false);
// Reads the statement's rows and what they attach in one read transaction,
// each row straight into a record of `read` (more made when they run out)
// through one entity refilled for every row, so no list of rows is held; the
// records take `read.highlight`. `read` holds no filled record yet.
void msgDaoReadInto(Connection& c, const SqlStatement& s, MsgDaoRows& read, MsgReactions reactions, bool operations,
                    bool span = false);
// `count` empty records, for a read to fill; they share one allocation, which
// goes with the last of them.
MessageDao::MessageList msgDaoRoom(size_t count);
// The rows become records with what was attached, filling the records given
// first; the rows are used up.
void msgDaoFill(MsgDaoRows& read);
// The filled records; the unused ones are dropped here.
MessageDao::MessageList msgDaoRecords(MsgDaoRows read);
// The records of a worker's read, the unused ones dropped once the caller resumes.
QCoro::Task<MessageDao::MessageList> msgDaoRecordsOf(QCoro::Task<MsgDaoRows> read);

}  // namespace korvella::db::message_read
