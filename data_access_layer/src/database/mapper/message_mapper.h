// Rows of `messages`: the row record, the partial row, the column converters
// of its JSON and enumeration columns, and the mappers to and from the shared
// message record.
#pragma once

#include <QtCore/QDateTime>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/database/converter/converters.h"
#include "data_access_layer/src/database/sql/table.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::db {

class StatementRow;

// `type`: the type's code; unknown codes read as `unknown`.
struct MessageTypeConverter {
  using Value = models::MessageType;
  static SqlValue toSql(Value v) { return int64_t(models::messageTypeValue(v)); }
  static Value fromSql(const SqlValue& c);
};

// `call_data`: a JSON object as text. JSON null reads as an empty object;
// anything but an object or null is an error.
struct NullableMapConverter {
  using Value = std::optional<Json>;
  static SqlValue toSql(const Value& v) { return v ? SqlValue(v->dump()) : SqlValue(nullptr); }
  static Value fromSql(const SqlValue& c);
};

// `cross`: the JSON form of the origin. Unreadable text reads as null, quietly.
struct CrossConverter {
  using Value = std::optional<models::Cross>;
  static SqlValue toSql(const Value& v) { return v ? SqlValue(v->toJson().dump()) : SqlValue(nullptr); }
  static Value fromSql(const SqlValue& c);
};

using SendStatusConverter = EnumIndexConverter<models::SendStatus, 6>;
using MessageStatusConverter = EnumIndexConverter<models::MessageStatus, 2>;

// The partial row: each slot absent by default.
struct MessagesCompanion {
  Slot<int64_t> messageId;
  Slot<std::string> channelId;
  Slot<std::string> communityId;
  Slot<std::string> content;
  Slot<std::string> contentLinks;
  Slot<models::MessageType> type;
  Slot<std::string> author;
  Slot<std::vector<Json>> attachments;
  Slot<std::string> pinId;
  Slot<std::string> retractId;
  Slot<int64_t> referenceId;
  Slot<models::SendStatus> sendStatus;
  Slot<models::MessageStatus> status;
  Slot<int64_t> nonce;
  Slot<bool> isEdited;
  Slot<int64_t> flags;
  Slot<Json> callData;
  Slot<std::vector<Json>> components;
  Slot<bool> inTimeline;
  Slot<models::Cross> cross;
  Slot<QDateTime> destructAt;
  Slot<int64_t> destructTtl;
  Slot<QDateTime> msgTime;

  bool operator==(const MessagesCompanion&) const = default;
  RowValues toValues() const;
  std::string toString() const;
};

// One stored row of `messages`.
struct MessageEntity {
  int64_t messageId = 0;
  std::string channelId;
  std::optional<std::string> communityId;
  std::string content;
  std::optional<std::string> contentLinks;
  models::MessageType type = models::MessageType::text;
  std::string author;
  std::optional<std::vector<Json>> attachments;
  std::optional<std::string> pinId;
  std::optional<std::string> retractId;
  std::optional<int64_t> referenceId;
  models::SendStatus sendStatus = models::SendStatus::sent;
  std::optional<models::MessageStatus> status;
  std::optional<int64_t> nonce;
  bool isEdited = false;
  int64_t flags = 0;
  std::optional<Json> callData;
  std::optional<std::vector<Json>> components;
  bool inTimeline = true;
  std::optional<models::Cross> cross;
  std::optional<QDateTime> destructAt;
  std::optional<int64_t> destructTtl;
  std::optional<QDateTime> msgTime;

  bool operator==(const MessageEntity&) const = default;
  std::string toString() const;
  // Field names as keys, in field order; statuses as indices, times in ms.
  Json toJson() const;
  // Every column whose field is not null.
  RowValues toValues() const;
};

struct MessageEntityX {
  static MessageEntity fromMessage(const models::MessageStruct& m, bool inTimeline = true,
                                   std::optional<models::SendStatus> sendStatus = std::nullopt);
  static models::MessagePtr toMessage(
      MessageEntity e, std::optional<std::string> highlightContent = std::nullopt,
      std::optional<std::vector<models::ReactionPtr>> reactions = std::nullopt,
      std::optional<std::vector<models::UserOperationStruct>> userOperations = std::nullopt);
  // The same into `into`, a record as default-constructed (made by whoever frees it).
  static void toMessage(models::MessageStruct& into, MessageEntity&& e,
                        std::optional<std::string> highlightContent = std::nullopt,
                        std::optional<std::vector<models::ReactionPtr>> reactions = std::nullopt,
                        std::optional<std::vector<models::UserOperationStruct>> userOperations = std::nullopt);
  // A raw result row, keyed by column name; other columns are ignored.
  static MessageEntity fromData(const Row& row);
  // The same, moving the texts out of a row the caller hands over.
  static MessageEntity fromData(Row&& row);
  // The same, each cell read once from the statement.
  static MessageEntity fromData(const StatementRow& row);
  // The same into `into`, whose texts keep their buffers.
  static void fromData(MessageEntity& into, const StatementRow& row);
};

struct MessageStructX {
  // Every slot present (nulls included) but `communityId`, `contentLinks` and,
  // unless given, `inTimeline`.
  static MessagesCompanion toMessagesCompanion(const models::MessageStruct& m, Slot<bool> inTimeline = {});
  // The web addresses of `content`, left to right, joined by single blanks.
  static std::string extractLinks(const models::MessageStruct& m);
};

}  // namespace korvella::db
