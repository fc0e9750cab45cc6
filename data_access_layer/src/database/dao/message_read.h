// Message reads shared by the message DAO's files: the rows and what they
// attach are read on the worker, and the records are made from them on the
// caller's thread, which frees them. A record is too large for the
// allocator's per-thread cache: made on the worker, it would go back to the
// worker's heap under its lock.
#pragma once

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
};

// Reads what the rows attach, in the caller's read transaction.
MsgDaoRows msgDaoAttach(Connection& c, std::vector<MessageEntity> rows, MsgReactions reactions, bool operations);
// The rows become records with what was attached.
MessageDao::MessageList msgDaoRecords(MsgDaoRows read);
// The records of a worker's read, made once the caller resumes.
QCoro::Task<MessageDao::MessageList> msgDaoRecordsOf(QCoro::Task<MsgDaoRows> read);

}  // namespace korvella::db::message_read
