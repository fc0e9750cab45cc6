// Rows that hang on a message: its reactions, its user operations and its
// stored translation, with the mappers from the shared records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/database/sql/table.h"
#include "data_access_layer/src/models/message_parts.h"

namespace korvella::db {

class StatementRow;

// Partial row of `reactions`.
struct ReactionsCompanion {
  Slot<std::string> channelId;
  Slot<int64_t> messageId;
  Slot<std::string> name;
  Slot<bool> me;
  Slot<int64_t> count;
  Slot<int64_t> rowid;

  bool operator==(const ReactionsCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct ReactionStructX {
  // `avatar` and `enable` are not stored.
  static ReactionsCompanion toCompanion(const models::ReactionStruct& r, const std::string& channelId,
                                        int64_t messageId);
  // The positions a statement's rows are read from, resolved once for all of them.
  struct Columns {
    int name, me, count;
    explicit Columns(const db::Columns& columns);
  };
  // A row of `reactions` as the shared record (avatar empty, enable null).
  static models::ReactionPtr fromRow(const Row& row);
  static models::ReactionPtr fromRow(const Row& row, const Columns& at);
  static models::ReactionPtr fromRow(const StatementRow& row, const Columns& at);
  // The same into a record the caller holds.
  static void fromRow(models::ReactionStruct& into, const StatementRow& row, const Columns& at);
};

// Partial row of `user_operation`.
struct UserOperationCompanion {
  Slot<std::string> channelId;
  Slot<int64_t> messageId;
  Slot<std::string> key;
  Slot<std::string> user;
  Slot<bool> me;
  Slot<int64_t> count;
  Slot<int64_t> rowid;

  bool operator==(const UserOperationCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

struct UserOperationStructX {
  // Every slot but `rowid` present; null `me`/`count` become false/0.
  static UserOperationCompanion toCompanion(const models::UserOperationStruct& op, const std::string& channelId,
                                            int64_t messageId);
  struct Columns {
    int key, user, me, count;
    explicit Columns(const db::Columns& columns);
  };
  static models::UserOperationStruct fromRow(const Row& row);
  static models::UserOperationStruct fromRow(const Row& row, const Columns& at);
  static models::UserOperationStruct fromRow(const StatementRow& row, const Columns& at);
};

// One stored translation.
struct TranslateMessageEntity {
  int64_t messageId = 0;
  std::string channelId;
  std::string content;
  std::string translate;

  bool operator==(const TranslateMessageEntity&) const = default;
  std::string toString() const;
  Json toJson() const;
  static TranslateMessageEntity fromRow(const Row& row);
};

struct TranslateMessagesCompanion {
  Slot<int64_t> messageId;
  Slot<std::string> channelId;
  Slot<std::string> content;
  Slot<std::string> translate;

  bool operator==(const TranslateMessagesCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

}  // namespace korvella::db
