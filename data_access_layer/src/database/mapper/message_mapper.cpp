#include "data_access_layer/src/database/mapper/message_mapper.h"

#include <QtCore/QString>

#include <array>
#include <chrono>
#include <string_view>
#include <type_traits>

#include "data_access_layer/src/database/mapper/mapper_support.h"
#include "data_access_layer/src/database/sql/connection.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::db {

namespace {

using MsgJsonList = NullableListConverter<Json>;
using MsgOptText = Nullable<PlainConverter<std::string>>;
using MsgOptInt = Nullable<PlainConverter<int64_t>>;
using MsgOptDate = Nullable<SqlDateConverter>;

std::string msgMapperTime(const std::optional<QDateTime>& t) {
  return t ? std::to_string(t->toMSecsSinceEpoch()) : "null";
}

Json msgMapperTimeJson(const std::optional<QDateTime>& t) { return t ? Json(t->toMSecsSinceEpoch()) : Json(); }

template <typename T>
Json msgMapperOpt(const std::optional<T>& v) {
  return v ? Json(*v) : Json();
}

std::optional<std::vector<Json>> msgMapperAttachments(const models::MessageStruct& m) {
  if (!m.attachments) return std::nullopt;
  std::vector<Json> out;
  out.reserve(m.attachments->size());
  for (const auto& a : *m.attachments)
    if (a) out.push_back(a->toJsonIncludingLocalPath());
  return out;
}

std::optional<std::vector<Json>> msgMapperComponents(const models::MessageStruct& m) {
  if (!m.components) return std::nullopt;
  std::vector<Json> out;
  out.reserve(m.components->size());
  for (const auto& c : *m.components) out.push_back(c.toJson());
  return out;
}

std::optional<int64_t> msgMapperTtl(const models::MessageStruct& m) {
  if (!m.destructDuration) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::seconds>(*m.destructDuration).count();
}

std::optional<Json> msgMapperCallData(const models::MessageStruct& m) {
  if (!m.callData) return std::nullopt;
  return m.callData->toJson();
}

}  // namespace

models::MessageType MessageTypeConverter::fromSql(const SqlValue& c) {
  return models::messageTypeFromValue(convert::requireInteger(c, "MessageTypeConverter"));
}

NullableMapConverter::Value NullableMapConverter::fromSql(const SqlValue& c) {
  if (isNull(c)) return std::nullopt;
  Json j = convert::parseJson(convert::requireText(c, "NullableMapConverter"), "NullableMapConverter");
  if (j.is_null()) return Json::object();
  if (!j.is_object()) convert::fail("NullableMapConverter: the stored JSON is not an object");
  return j;
}

CrossConverter::Value CrossConverter::fromSql(const SqlValue& c) {
  const auto* text = std::get_if<std::string>(&c);
  if (!text || text->empty()) return std::nullopt;
  try {
    return models::Cross::fromJson(Json::parse(*text));
  } catch (...) {
    return std::nullopt;
  }
}

RowValues MessagesCompanion::toValues() const {
  RowValues v;
  v.put<PlainConverter<int64_t>>("message_id", messageId)
      .put<PlainConverter<std::string>>("channel_id", channelId)
      .put<PlainConverter<std::string>>("community_id", communityId)
      .put<PlainConverter<std::string>>("content", content)
      .put<PlainConverter<std::string>>("content_links", contentLinks)
      .put<MessageTypeConverter>("type", type)
      .put<PlainConverter<std::string>>("author", author)
      .put<ListConverter<Json>>("attachments", attachments)
      .put<PlainConverter<std::string>>("pin_id", pinId)
      .put<PlainConverter<std::string>>("retract_id", retractId)
      .put<PlainConverter<int64_t>>("reference_id", referenceId)
      .put<SendStatusConverter>("send_status", sendStatus)
      .put<MessageStatusConverter>("status", status)
      .put<PlainConverter<int64_t>>("nonce", nonce)
      .put<PlainConverter<bool>>("is_edited", isEdited)
      .put<PlainConverter<int64_t>>("flags", flags);
  if (callData.present()) v.set("call_data", callData.isNull() ? SqlValue(nullptr) : SqlValue(callData.value().dump()));
  v.put<ListConverter<Json>>("components", components).put<PlainConverter<bool>>("in_timeline", inTimeline);
  if (cross.present()) v.set("cross", cross.isNull() ? SqlValue(nullptr) : CrossConverter::toSql(cross.value()));
  v.put<SqlDateConverter>("destruct_at", destructAt)
      .put<PlainConverter<int64_t>>("destruct_ttl", destructTtl)
      .put<SqlDateConverter>("msg_time", msgTime);
  return v;
}

std::string MessagesCompanion::toString() const {
  // Absent slots print as "absent", present nulls as "null".
  const RowValues values = toValues();
  RecordText t("MessagesCompanion");
  static const char* const fields[] = {
      "messageId", "channelId",  "communityId", "content",    "contentLinks", "type",        "author",   "attachments",
      "pinId",     "retractId",  "referenceId", "sendStatus", "status",       "nonce",       "isEdited", "flags",
      "callData",  "components", "inTimeline",  "cross",      "destructAt",   "destructTtl", "msgTime"};
  const auto& columns = [] {
    std::vector<std::string> names;
    for (const auto& c : std::vector<const char*>{
             "message_id",  "channel_id",  "community_id", "content",      "content_links", "type",
             "author",      "attachments", "pin_id",       "retract_id",   "reference_id",  "send_status",
             "status",      "nonce",       "is_edited",    "flags",        "call_data",     "components",
             "in_timeline", "cross",       "destruct_at",  "destruct_ttl", "msg_time"})
      names.emplace_back(c);
    return names;
  }();
  for (size_t i = 0; i < columns.size(); ++i) {
    std::string text = "absent";
    for (const auto& [name, cell] : values.cells()) {
      if (name != columns[i]) continue;
      if (isNull(cell))
        text = "null";
      else if (auto* n = std::get_if<int64_t>(&cell))
        text = std::to_string(*n);
      else if (auto* s = std::get_if<std::string>(&cell))
        text = *s;
    }
    t.add(fields[i], text);
  }
  return t.str();
}

std::string MessageEntity::toString() const {
  RecordText t("MessageEntity");
  t.add("messageId", messageId)
      .add("channelId", channelId)
      .add("communityId", communityId)
      .add("content", content)
      .add("contentLinks", contentLinks)
      .add("type", std::string(models::messageTypeName(type)))
      .add("author", author)
      .add("attachments", attachments)
      .add("pinId", pinId)
      .add("retractId", retractId)
      .add("referenceId", referenceId)
      .add("sendStatus", std::string(models::sendStatusName(sendStatus)))
      .add("status", status ? std::optional<std::string>(std::string(models::messageStatusName(*status)))
                            : std::optional<std::string>())
      .add("nonce", nonce)
      .add("isEdited", isEdited)
      .add("flags", flags)
      .add("callData", callData)
      .add("components", components)
      .add("inTimeline", inTimeline)
      .add("cross", cross)
      .add("destructAt", msgMapperTime(destructAt))
      .add("destructTtl", destructTtl)
      .add("msgTime", msgMapperTime(msgTime));
  return t.str();
}

Json MessageEntity::toJson() const {
  Json j = Json::object();
  j["messageId"] = messageId;
  j["channelId"] = channelId;
  j["communityId"] = msgMapperOpt(communityId);
  j["content"] = content;
  j["contentLinks"] = msgMapperOpt(contentLinks);
  j["type"] = models::messageTypeValue(type);
  j["author"] = author;
  j["attachments"] = attachments ? Json(*attachments) : Json();
  j["pinId"] = msgMapperOpt(pinId);
  j["retractId"] = msgMapperOpt(retractId);
  j["referenceId"] = msgMapperOpt(referenceId);
  j["sendStatus"] = int(sendStatus);
  j["status"] = status ? Json(int(*status)) : Json();
  j["nonce"] = msgMapperOpt(nonce);
  j["isEdited"] = isEdited;
  j["flags"] = flags;
  j["callData"] = callData ? *callData : Json();
  j["components"] = components ? Json(*components) : Json();
  j["inTimeline"] = inTimeline;
  j["cross"] = cross ? cross->toJson() : Json();
  j["destructAt"] = msgMapperTimeJson(destructAt);
  j["destructTtl"] = msgMapperOpt(destructTtl);
  j["msgTime"] = msgMapperTimeJson(msgTime);
  return j;
}

RowValues MessageEntity::toValues() const {
  RowValues v;
  v.set("message_id", messageId).set("channel_id", channelId);
  if (communityId) v.set("community_id", *communityId);
  v.set("content", content);
  if (contentLinks) v.set("content_links", *contentLinks);
  v.set("type", MessageTypeConverter::toSql(type)).set("author", author);
  if (attachments) v.set("attachments", ListConverter<Json>::toSql(*attachments));
  if (pinId) v.set("pin_id", *pinId);
  if (retractId) v.set("retract_id", *retractId);
  if (referenceId) v.set("reference_id", *referenceId);
  v.set("send_status", SendStatusConverter::toSql(sendStatus));
  if (status) v.set("status", MessageStatusConverter::toSql(*status));
  if (nonce) v.set("nonce", *nonce);
  v.set("is_edited", int64_t(isEdited)).set("flags", flags);
  if (callData) v.set("call_data", callData->dump());
  if (components) v.set("components", ListConverter<Json>::toSql(*components));
  v.set("in_timeline", int64_t(inTimeline));
  if (cross) v.set("cross", CrossConverter::toSql(cross));
  if (destructAt) v.set("destruct_at", SqlDateConverter::toSql(*destructAt));
  if (destructTtl) v.set("destruct_ttl", *destructTtl);
  if (msgTime) v.set("msg_time", SqlDateConverter::toSql(*msgTime));
  return v;
}

MessageEntity MessageEntityX::fromMessage(const models::MessageStruct& m, bool inTimeline,
                                          std::optional<models::SendStatus> sendStatus) {
  MessageEntity e;
  e.messageId = m.messageId;
  e.channelId = m.channelId;
  // The record keeps "no community" as the empty text.
  if (!m.communityId.empty()) e.communityId = m.communityId;
  e.content = m.content;
  e.type = m.type;
  e.author = m.author;
  e.attachments = msgMapperAttachments(m);
  e.pinId = m.pinId;
  e.retractId = m.retractId;
  e.referenceId = m.referenceId;
  e.sendStatus = sendStatus.value_or(m.sendStatus);
  e.status = m.status;
  e.nonce = m.nonce;
  e.isEdited = m.isEdited;
  e.flags = m.flags;
  e.callData = msgMapperCallData(m);
  e.components = msgMapperComponents(m);
  e.inTimeline = inTimeline;
  e.cross = m.cross;
  e.destructAt = m.destructAt;
  e.destructTtl = msgMapperTtl(m);
  if (m.time.isValid()) e.msgTime = m.time;
  return e;
}

models::MessagePtr MessageEntityX::toMessage(MessageEntity e, std::optional<std::string> highlightContent,
                                             std::optional<std::vector<models::ReactionPtr>> reactions,
                                             std::optional<std::vector<models::UserOperationStruct>> userOperations) {
  auto m = std::make_shared<models::MessageStruct>();
  toMessage(*m, std::move(e), std::move(highlightContent), std::move(reactions), std::move(userOperations));
  return m;
}

void MessageEntityX::toMessage(models::MessageStruct& into, MessageEntity&& e,
                               std::optional<std::string> highlightContent,
                               std::optional<std::vector<models::ReactionPtr>> reactions,
                               std::optional<std::vector<models::UserOperationStruct>> userOperations) {
  models::MessageStruct* m = &into;
  m->messageId = e.messageId;
  m->channelId = std::move(e.channelId);
  // Kept, so a stored message still knows its community: its channel tags and role mentions resolve in it.
  m->communityId = e.communityId ? std::move(*e.communityId) : std::string();
  m->content = std::move(e.content);
  m->time = e.msgTime ? *e.msgTime : models::Snowflake::dateTimeFromId(e.messageId);
  m->type = e.type;
  m->author = std::move(e.author);
  if (e.attachments) {
    std::vector<models::AttachmentPtr> list;
    list.reserve(e.attachments->size());
    for (const auto& a : *e.attachments) list.push_back(models::AttachmentStruct::fromJsonIncludingLocalPath(a));
    m->attachments = std::move(list);
  }
  m->pinId = std::move(e.pinId);
  m->retractId = std::move(e.retractId);
  m->referenceId = e.referenceId;
  m->sendStatus = e.sendStatus;
  m->status = e.status;
  m->nonce = e.nonce;
  m->isEdited = e.isEdited;
  m->flags = e.flags;
  if (e.callData) m->callData = models::CallData::fromJson(*e.callData);
  if (e.components) {
    std::vector<models::Components> list;
    list.reserve(e.components->size());
    for (const auto& c : *e.components) list.push_back(models::Components::fromJson(c));
    m->components = std::move(list);
  }
  m->cross = std::move(e.cross);
  m->destructAt = e.destructAt;
  if (e.destructTtl) m->destructDuration = std::chrono::seconds(*e.destructTtl);
  m->highlightContent = std::move(highlightContent);
  m->reactions = std::move(reactions);
  m->messageKeys = userOperations ? std::move(*userOperations) : std::vector<models::UserOperationStruct>{};
  m->postNew();
}

namespace {

// The columns a message row is read from, resolved to positions once per
// statement (the statement's Columns are shared by all its rows).
enum MsgCol {
  kMessageId,
  kChannelId,
  kCommunityId,
  kContent,
  kContentLinks,
  kType,
  kAuthor,
  kAttachments,
  kPinId,
  kRetractId,
  kReferenceId,
  kSendStatus,
  kStatus,
  kNonce,
  kIsEdited,
  kFlags,
  kCallData,
  kComponents,
  kInTimeline,
  kCross,
  kDestructAt,
  kDestructTtl,
  kMsgTime,
  kMsgColumnCount
};
constexpr std::array<std::string_view, kMsgColumnCount> kMsgColumnNames = {
    "message_id",  "channel_id",  "community_id", "content",      "content_links", "type",
    "author",      "attachments", "pin_id",       "retract_id",   "reference_id",  "send_status",
    "status",      "nonce",       "is_edited",    "flags",        "call_data",     "components",
    "in_timeline", "cross",       "destruct_at",  "destruct_ttl", "msg_time"};

template <typename R>
const std::array<int, kMsgColumnCount>& msgMapperPositions(const R& r) {
  struct Resolved {
    std::shared_ptr<const Columns> of;  // held, so its address is not reused while cached
    std::array<int, kMsgColumnCount> at{};
  };
  thread_local Resolved resolved;
  if (resolved.of != r.columns()) {
    resolved.of = r.columns();
    for (size_t i = 0; i < kMsgColumnCount; ++i) resolved.at[i] = resolved.of->find(kMsgColumnNames[i]);
  }
  return resolved.at;
}

// A text cell: moved out of a row the reader owns, copied from one it only sees.
std::string msgMapperText(const Row& r, int at, std::string_view column) {
  return PlainConverter<std::string>::fromSql(r.at(at, column));
}
std::string msgMapperText(Row& r, int at, std::string_view column) {
  SqlValue cell = r.takeAt(at, column);
  if (auto* text = std::get_if<std::string>(&cell)) return std::move(*text);
  return PlainConverter<std::string>::fromSql(cell);
}
std::optional<std::string> msgMapperOptText(const Row& r, int at, std::string_view column) {
  return MsgOptText::fromSql(r.at(at, column));
}
std::optional<std::string> msgMapperOptText(Row& r, int at, std::string_view column) {
  SqlValue cell = r.takeAt(at, column);
  if (auto* text = std::get_if<std::string>(&cell)) return std::move(*text);
  return MsgOptText::fromSql(cell);
}

// The converter of each JSON column's field type.
template <typename T>
struct MsgJsonOfT;
template <>
struct MsgJsonOfT<std::optional<std::vector<Json>>> {
  using type = MsgJsonList;
};
template <>
struct MsgJsonOfT<std::optional<Json>> {
  using type = NullableMapConverter;
};
template <>
struct MsgJsonOfT<std::optional<models::Cross>> {
  using type = CrossConverter;
};
template <typename T>
using MsgJsonOf = typename MsgJsonOfT<T>::type;

// Every field of a message entity from its cells: `coded<Converter>(c, out)` for a column its converter
// reads, `text(c, out)` and `optText(c, out)` into the text fields, `integer(c)`, `optInteger(c)`, and
// `json(c, out)` for a JSON column (its NULL read with no converter).
template <typename Coded, typename Text, typename OptText, typename Integer, typename OptInteger, typename JsonCell>
void msgMapperFillWith(MessageEntity& e, Coded coded, Text text, OptText optText, Integer integer,
                       OptInteger optInteger, JsonCell json) {
  e.messageId = integer(kMessageId);
  text(kChannelId, e.channelId);
  optText(kCommunityId, e.communityId);
  text(kContent, e.content);
  optText(kContentLinks, e.contentLinks);
  coded.template operator()<MessageTypeConverter>(kType, e.type);
  text(kAuthor, e.author);
  json(kAttachments, e.attachments);
  optText(kPinId, e.pinId);
  optText(kRetractId, e.retractId);
  e.referenceId = optInteger(kReferenceId);
  coded.template operator()<SendStatusConverter>(kSendStatus, e.sendStatus);
  coded.template operator()<Nullable<MessageStatusConverter>>(kStatus, e.status);
  e.nonce = optInteger(kNonce);
  e.isEdited = integer(kIsEdited) == 1;
  e.flags = integer(kFlags);
  json(kCallData, e.callData);
  json(kComponents, e.components);
  e.inTimeline = integer(kInTimeline) == 1;
  json(kCross, e.cross);
  coded.template operator()<MsgOptDate>(kDestructAt, e.destructAt);
  e.destructTtl = optInteger(kDestructTtl);
  coded.template operator()<MsgOptDate>(kMsgTime, e.msgTime);
}

// A converter's value of an INTEGER cell without a cell value in between (a
// date looks its zone up as the converter does); false when the converter
// has no such shortcut.
template <typename Converter>
bool msgMapperFromInteger(int64_t v, typename Converter::Value& out) {
  if constexpr (std::is_same_v<Converter, MsgOptDate>) {
    out = SqlDateConverter::fromSeconds(v);
    return true;
  } else if constexpr (std::is_same_v<Converter, MessageTypeConverter>) {
    out = models::messageTypeFromValue(v);
    return true;
  } else {
    return false;
  }
}

// From a Row: its texts moved out when the reader owns it.
template <typename R>
MessageEntity msgMapperFromData(R& r) {
  const auto& at = msgMapperPositions(r);
  auto cell = [&](MsgCol c) -> const SqlValue& { return r.at(at[c], kMsgColumnNames[c]); };
  MessageEntity e;
  msgMapperFillWith(
      e, [&]<typename Converter>(MsgCol c, auto& out) { out = Converter::fromSql(cell(c)); },
      [&](MsgCol c, std::string& out) { out = msgMapperText(r, at[c], kMsgColumnNames[c]); },
      [&](MsgCol c, std::optional<std::string>& out) { out = msgMapperOptText(r, at[c], kMsgColumnNames[c]); },
      [&](MsgCol c) { return PlainConverter<int64_t>::fromSql(cell(c)); },
      [&](MsgCol c) { return MsgOptInt::fromSql(cell(c)); },
      [&]<typename T>(MsgCol c, T& out) { out = MsgJsonOf<T>::fromSql(cell(c)); });
  return e;
}

// The texts straight from the statement into the fields (their buffers kept
// when the entity is refilled); the other cells through their converters.
void msgMapperFill(MessageEntity& e, const StatementRow& r) {
  const auto& at = msgMapperPositions(r);
  msgMapperFillWith(
      e,
      [&]<typename Converter>(MsgCol c, auto& out) {
        // An integer or NULL (the stored forms) in one lookup of the cell; any other through the converter.
        std::optional<int64_t> v;
        if (!r.optIntAt(at[c], v)) {
          out = Converter::fromSql(r.at(at[c], kMsgColumnNames[c]));
        } else if (!v) {
          out = Converter::fromSql(SqlValue(nullptr));
        } else if (!msgMapperFromInteger<Converter>(*v, out)) {
          out = Converter::fromSql(SqlValue(*v));
        }
      },
      [&](MsgCol c, std::string& out) { readTextInto(r, at[c], kMsgColumnNames[c], out); },
      [&](MsgCol c, std::optional<std::string>& out) { readOptTextInto(r, at[c], kMsgColumnNames[c], out); },
      [&](MsgCol c) { return readInt(r, at[c], kMsgColumnNames[c]); },
      [&](MsgCol c) { return readOptInt(r, at[c], kMsgColumnNames[c]); },
      [&]<typename T>(MsgCol c, T& out) {
        // Each JSON converter reads NULL as none.
        if (r.isNullAt(at[c])) {
          out.reset();
        } else {
          out = MsgJsonOf<T>::fromSql(r.at(at[c], kMsgColumnNames[c]));
        }
      });
}

}  // namespace

MessageEntity MessageEntityX::fromData(const Row& row) { return msgMapperFromData(row); }
MessageEntity MessageEntityX::fromData(Row&& row) { return msgMapperFromData(row); }
MessageEntity MessageEntityX::fromData(const StatementRow& row) {
  MessageEntity e;
  msgMapperFill(e, row);
  return e;
}
void MessageEntityX::fromData(MessageEntity& into, const StatementRow& row) { msgMapperFill(into, row); }

MessagesCompanion MessageStructX::toMessagesCompanion(const models::MessageStruct& m, Slot<bool> inTimeline) {
  MessagesCompanion c;
  c.messageId = m.messageId;
  c.channelId = m.channelId;
  c.content = m.content;
  c.type = m.type;
  c.author = m.author;
  c.attachments = Slot<std::vector<Json>>::of(msgMapperAttachments(m));
  c.pinId = Slot<std::string>::of(m.pinId);
  c.retractId = Slot<std::string>::of(m.retractId);
  c.referenceId = Slot<int64_t>::of(m.referenceId);
  c.sendStatus = m.sendStatus;
  c.status = Slot<models::MessageStatus>::of(m.status);
  c.nonce = Slot<int64_t>::of(m.nonce);
  c.isEdited = m.isEdited;
  c.flags = m.flags;
  c.callData = Slot<Json>::of(msgMapperCallData(m));
  c.components = Slot<std::vector<Json>>::of(msgMapperComponents(m));
  c.inTimeline = inTimeline;
  c.cross = Slot<models::Cross>::of(m.cross);
  c.destructAt = Slot<QDateTime>::of(m.destructAt);
  c.destructTtl = Slot<int64_t>::of(msgMapperTtl(m));
  c.msgTime = m.time.isValid() ? Slot<QDateTime>(m.time) : Slot<QDateTime>(std::nullopt);
  return c;
}

std::string MessageStructX::extractLinks(const models::MessageStruct& m) {
  // "http://" or "https://" and the run of non-space characters after it, as the pattern https?://[^\s]+ finds
  // them; scanned by hand, since a regular expression cost more than the rest of a pending row's insert.
  const std::string_view text = m.content;
  const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::string out;
  size_t at = 0;
  while ((at = text.find("http", at)) != std::string_view::npos) {
    size_t from = at + 4;
    if (from < text.size() && text[from] == 's') ++from;
    if (text.substr(from, 3) != "://") {
      ++at;
      continue;
    }
    size_t end = from + 3;
    while (end < text.size() && !space(text[end])) ++end;
    if (end == from + 3) {
      ++at;
      continue;
    }
    if (!out.empty()) out += ' ';
    out.append(text.substr(at, end - at));
    at = end;
  }
  return out;
}

}  // namespace korvella::db
