/*
 * Translates reactions, user operations and stored translations between shared records, partial
 * rows and result rows. On the way in, toCompanion fills a companion's slots and toValues pairs
 * each slot with its column name and converter. On the way out, fromRow reads either a Row or a
 * live StatementRow; for many rows, a Columns object built once from the statement's column list
 * supplies the positions. The Row and StatementRow readers are separate code, so a new column has
 * to be added to both.
 */
#include "data_access_layer/src/database/mapper/message_satellites.h"

#include "data_access_layer/src/database/mapper/mapper_support.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::db {

namespace {

using SatText = PlainConverter<std::string>;
using SatInt = PlainConverter<int64_t>;
using SatBool = PlainConverter<bool>;

// Keeps the three slot states apart in printed text. A companion fresh from
// ReactionStructX::toCompanion prints its rowid as absent, while a user operation without a user
// prints user as null.
template <typename T>
std::string satSlotText(const Slot<T>& s) {
  if (!s.present()) return "absent";
  if (s.isNull()) return "null";
  // Reached with a present, non-null slot, which is what value() needs here; the two tests above
  // must stay in front.
  return RecordText::text(s.value());
}

}  // namespace

RowValues ReactionsCompanion::toValues() const {
  RowValues v;
  // These names must match the columns of the reactions table. The rowid entry is SQLite's
  // implicit row id, available because that table is not declared WITHOUT ROWID.
  v.put<SatText>("channel_id", channelId)
      .put<SatInt>("message_id", messageId)
      .put<SatText>("name", name)
      .put<SatBool>("me", me)
      .put<SatInt>("count", count)
      .put<SatInt>("rowid", rowid);
  return v;
}

std::string ReactionsCompanion::toString() const {
  return RecordText("ReactionsCompanion")
      .add("channelId", satSlotText(channelId))
      .add("messageId", satSlotText(messageId))
      .add("name", satSlotText(name))
      .add("me", satSlotText(me))
      .add("count", satSlotText(count))
      .add("rowid", satSlotText(rowid))
      .str();
}

// The channel and message ids come from the caller, and rowid stays absent. The table's key is
// (message_id, name), so two reactions with one name on the same message address the same row.
ReactionsCompanion ReactionStructX::toCompanion(const models::ReactionStruct& r, const std::string& channelId,
                                                int64_t messageId) {
  ReactionsCompanion c;
  c.channelId = channelId;
  c.messageId = messageId;
  c.name = r.name;
  c.me = r.me;
  c.count = r.count;
  return c;
}

// The parameter is written db::Columns because plain Columns means this nested struct here. The
// positions hold only for rows with the same column list.
ReactionStructX::Columns::Columns(const db::Columns& columns)
    : name(columns.find("name")), me(columns.find("me")), count(columns.find("count")) {}

// Looks the names up again on each call, so a loop over many rows is cheaper with one shared
// Columns. The row must have a column list, since the pointer is dereferenced.
models::ReactionPtr ReactionStructX::fromRow(const Row& row) { return fromRow(row, Columns(*row.columns())); }

models::ReactionPtr ReactionStructX::fromRow(const StatementRow& row, const Columns& at) {
  auto r = std::make_shared<models::ReactionStruct>();
  fromRow(*r, row, at);
  return r;
}

// Overwrites just these three fields. Any other field of a reused record keeps its earlier value.
void ReactionStructX::fromRow(models::ReactionStruct& into, const StatementRow& row, const Columns& at) {
  readTextInto(row, at.name, "name", into.name);
  into.me = readBool(row, at.me, "me");
  into.count = readInt(row, at.count, "count");
}

models::ReactionPtr ReactionStructX::fromRow(const Row& row, const Columns& at) {
  auto r = std::make_shared<models::ReactionStruct>();
  r->name = SatText::fromSql(row.at(at.name, "name"));
  r->me = SatBool::fromSql(row.at(at.me, "me"));
  r->count = SatInt::fromSql(row.at(at.count, "count"));
  return r;
}

RowValues UserOperationCompanion::toValues() const {
  RowValues v;
  v.put<SatText>("channel_id", channelId)
      .put<SatInt>("message_id", messageId)
      .put<SatText>("key", key)
      .put<SatText>("user", user)
      .put<SatBool>("me", me)
      .put<SatInt>("count", count)
      .put<SatInt>("rowid", rowid);
  return v;
}

std::string UserOperationCompanion::toString() const {
  return RecordText("UserOperationCompanion")
      .add("channelId", satSlotText(channelId))
      .add("messageId", satSlotText(messageId))
      .add("key", satSlotText(key))
      .add("user", satSlotText(user))
      .add("me", satSlotText(me))
      .add("count", satSlotText(count))
      .add("rowid", satSlotText(rowid))
      .str();
}

UserOperationCompanion UserOperationStructX::toCompanion(const models::UserOperationStruct& op,
                                                         const std::string& channelId, int64_t messageId) {
  UserOperationCompanion c;
  c.channelId = channelId;
  c.messageId = messageId;
  c.key = op.key;
  // Built with of() so that a missing user id is a present null, which the nullable user column
  // accepts.
  c.user = Slot<std::string>::of(op.userId);
  // The me and count columns are NOT NULL, so null becomes false and 0 here. The difference is
  // lost: a record saved with null me and null count reads back as false and 0.
  c.me = op.me.value_or(false);
  c.count = op.count.value_or(0);
  return c;
}

UserOperationStructX::Columns::Columns(const db::Columns& columns)
    : key(columns.find("key")), user(columns.find("user")), me(columns.find("me")), count(columns.find("count")) {}

models::UserOperationStruct UserOperationStructX::fromRow(const Row& row) {
  return fromRow(row, Columns(*row.columns()));
}

models::UserOperationStruct UserOperationStructX::fromRow(const StatementRow& row, const Columns& at) {
  models::UserOperationStruct op;
  readTextInto(row, at.key, "key", op.key);
  // The one nullable column of this row, hence the optional reader.
  readOptTextInto(row, at.user, "user", op.userId);
  op.me = readBool(row, at.me, "me");
  op.count = readInt(row, at.count, "count");
  return op;
}

models::UserOperationStruct UserOperationStructX::fromRow(const Row& row, const Columns& at) {
  models::UserOperationStruct op;
  op.key = SatText::fromSql(row.at(at.key, "key"));
  op.userId = Nullable<SatText>::fromSql(row.at(at.user, "user"));
  op.me = SatBool::fromSql(row.at(at.me, "me"));
  op.count = SatInt::fromSql(row.at(at.count, "count"));
  return op;
}

std::string TranslateMessageEntity::toString() const {
  return RecordText("TranslateMessageEntity")
      .add("messageId", messageId)
      .add("channelId", channelId)
      .add("content", content)
      .add("translate", translate)
      .str();
}

Json TranslateMessageEntity::toJson() const {
  return Json{{"messageId", messageId}, {"channelId", channelId}, {"content", content}, {"translate", translate}};
}

TranslateMessageEntity TranslateMessageEntity::fromRow(const Row& row) {
  // The values fill the struct by position. The last three are all strings, so swapping two of
  // them would still compile and quietly mix up the fields.
  return {row.get<SatInt>("message_id"), row.get<SatText>("channel_id"), row.get<SatText>("content"),
          row.get<SatText>("translate")};
}

RowValues TranslateMessagesCompanion::toValues() const {
  RowValues v;
  // As the table's single INTEGER primary key, message_id is itself the SQLite row id, and this
  // companion has no separate rowid slot.
  v.put<SatInt>("message_id", messageId)
      .put<SatText>("channel_id", channelId)
      .put<SatText>("content", content)
      .put<SatText>("translate", translate);
  return v;
}

std::string TranslateMessagesCompanion::toString() const {
  return RecordText("TranslateMessagesCompanion")
      .add("messageId", satSlotText(messageId))
      .add("channelId", satSlotText(channelId))
      .add("content", satSlotText(content))
      .add("translate", satSlotText(translate))
      .str();
}

}  // namespace korvella::db
