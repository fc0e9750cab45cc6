#include "data_access_layer/src/api/message_api.h"

#include "data_access_layer/src/api/chat_api_support.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::api {

using support::listJson;

const char* deleteActionText(DeleteAction action) { return action == DeleteAction::all ? "all" : "user"; }

namespace message_api_detail {
std::string attachmentsText(const std::optional<std::vector<models::AttachmentPtr>>& list) {
  if (!list) return "null";
  std::string s = "[";
  for (size_t i = 0; i < list->size(); ++i) s += (i ? ", " : "") + ((*list)[i] ? (*list)[i]->toString() : "null");
  return s + "]";
}
size_t attachmentsHash(const std::optional<std::vector<models::AttachmentPtr>>& list) {
  if (!list) return 0;
  size_t seed = list->size() + 1;
  for (const auto& a : *list) hashCombine(seed, std::hash<const void*>{}(a.get()));
  return seed;
}
}  // namespace message_api_detail

using message_api_detail::attachmentsHash;
using message_api_detail::attachmentsText;

// ---- SendMessageReference -------------------------------------------------

Json SendMessageReference::toJson() const {
  Json j = Json::object();
  j["message_id"] = messageId;
  rj::put(j, "channel_id", channelId);
  rj::put(j, "community_id", communityId);
  rj::put(j, "type", type);
  return j;
}
size_t SendMessageReference::hash() const {
  return hashFields("SendMessageReference", messageId, channelId, communityId, type);
}
std::string SendMessageReference::toString() const {
  return RecordText("SendMessageReference")
      .add("messageId", messageId)
      .add("channelId", channelId)
      .add("communityId", communityId)
      .add("type", type)
      .str();
}

// ---- SendMessageBody --------------------------------------------------------

Json SendMessageBody::toJson() const {
  Json j = Json::object();
  j["type"] = models::messageTypeValue(type);
  j["content"] = content;
  j["nonce"] = nonce;
  j["mentions"] = mentionUsers;
  j["mention_roles"] = mentionRoles;
  j["flags"] = flags;
  if (attachments) j["attachments"] = listJson(*attachments);
  if (reference) j["reference"] = reference->toJson();
  if (selfDestructDuration) j["ttl"] = DurationSecsConverter::toJson(*selfDestructDuration);
  return j;
}
size_t SendMessageBody::hash() const {
  size_t seed = hashFields("SendMessageBody", type, content, nonce, mentionUsers, mentionRoles, flags);
  hashCombine(seed, attachmentsHash(attachments));
  hashCombine(seed, hashOf(reference));
  hashCombine(seed, hashOf(selfDestructDuration));
  return seed;
}
std::string SendMessageBody::toString() const {
  return RecordText("SendMessageBody")
      .add("type", models::toString(type))
      .add("content", content)
      .add("nonce", nonce)
      .add("mentionUsers", mentionUsers)
      .add("mentionRoles", mentionRoles)
      .add("flags", flags)
      .add("attachments", attachmentsText(attachments))
      .add("reference", reference)
      .add("selfDestructDuration", timeText(selfDestructDuration))
      .str();
}

// ---- EditMessageBody --------------------------------------------------------

Json EditMessageBody::toJson() const {
  Json j = Json::object();
  j["content"] = content;
  j["mention_users"] = mentionUsers;
  j["mention_roles"] = mentionRoles;
  if (attachments) j["attachments"] = listJson(*attachments);
  return j;
}
size_t EditMessageBody::hash() const {
  size_t seed = hashFields("EditMessageBody", content, mentionUsers, mentionRoles);
  hashCombine(seed, attachmentsHash(attachments));
  return seed;
}
std::string EditMessageBody::toString() const {
  return RecordText("EditMessageBody")
      .add("content", content)
      .add("mentionUsers", mentionUsers)
      .add("mentionRoles", mentionRoles)
      .add("attachments", attachmentsText(attachments))
      .str();
}

// ---- small answers ----------------------------------------------------------

SendMessageResult SendMessageResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireId(json, "message_id")};
}
Json SendMessageResult::toJson() const { return Json{{"message_id", std::to_string(messageId)}}; }
size_t SendMessageResult::hash() const { return hashFields("SendMessageResult", messageId); }
std::string SendMessageResult::toString() const {
  return RecordText("SendMessageResult").add("messageId", messageId).str();
}

PinMessageResult PinMessageResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "pin_list_id")};
}
Json PinMessageResult::toJson() const { return Json{{"pin_list_id", pinListId}}; }
size_t PinMessageResult::hash() const { return hashFields("PinMessageResult", pinListId); }
std::string PinMessageResult::toString() const {
  return RecordText("PinMessageResult").add("pinListId", pinListId).str();
}

Json BatchMessageBody::toJson() const { return Json{{"channel_id", channelId}, {"message_ids", messageIds}}; }
size_t BatchMessageBody::hash() const { return hashFields("BatchMessageBody", channelId, messageIds); }
std::string BatchMessageBody::toString() const {
  return RecordText("BatchMessageBody").add("channelId", channelId).add("messageIds", messageIds).str();
}

Json OfflineMessagesBody::toJson() const {
  Json j = Json::object();
  j["t"] = t;
  Json ch = Json::object();
  for (const auto& [id, last] : channel) ch[id] = last ? Json(*last) : Json();
  j["channel"] = std::move(ch);
  Json rc = Json::object();
  for (const auto& [id, list] : readChannel) rc[id] = list;
  j["read_channel"] = std::move(rc);
  if (channelDescription) j["channel_description"] = *channelDescription;
  return j;
}
size_t OfflineMessagesBody::hash() const {
  size_t seed = hashFields("OfflineMessagesBody", t, channelDescription);
  hashCombine(seed, support::mapHash(channel));
  hashCombine(seed, support::mapHash(readChannel));
  return seed;
}
std::string OfflineMessagesBody::toString() const {
  return RecordText("OfflineMessagesBody")
      .add("t", t)
      .add("channel", support::mapText(channel))
      .add("readChannel", support::mapText(readChannel))
      .add("channelDescription", channelDescription)
      .str();
}

SearchMessageResult SearchMessageResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  SearchMessageResult r;
  r.total = rj::requireInt(json, "total");
  auto list = rj::optObjectList(json, "list", [](const Json& e) { return models::GetMessageResult::fromJson(e); });
  if (!list) throw RecordDecodeError(DecodeErrorKind::Type, "list", "required key is missing");
  r.list = std::move(*list);
  return r;
}
size_t SearchMessageResult::hash() const { return hashFields("SearchMessageResult", total, list); }
std::string SearchMessageResult::toString() const {
  return RecordText("SearchMessageResult").add("total", total).add("list", list).str();
}

TranslateMessageResult TranslateMessageResult::fromJson(const Json& json) {
  rj::expectObject(json, "");
  return {rj::requireString(json, "content")};
}
Json TranslateMessageResult::toJson() const { return Json{{"content", content}}; }
size_t TranslateMessageResult::hash() const { return hashFields("TranslateMessageResult", content); }
std::string TranslateMessageResult::toString() const {
  return RecordText("TranslateMessageResult").add("content", content).str();
}

ReactionsListResult ReactionsListResult::fromJson(const Json& json, int depth) {
  rj::expectObject(json, "");
  if (depth >= kMaxDepth) throw RecordDecodeError(DecodeErrorKind::Type, "children", "nested too deeply");
  ReactionsListResult r;
  r.id = rj::requireInt(json, "id");
  r.text = rj::requireString(json, "text");
  r.children = rj::optObjectList(json, "children", [depth](const Json& e) { return fromJson(e, depth + 1); });
  return r;
}
Json ReactionsListResult::toJson() const {
  Json j{{"id", id}, {"text", text}};
  if (children) j["children"] = listJson(*children);
  return j;
}
size_t ReactionsListResult::hash() const { return hashFields("ReactionsListResult", id, text, children); }
std::string ReactionsListResult::toString() const {
  return RecordText("ReactionsListResult").add("id", id).add("text", text).add("children", children).str();
}

Json TipsOffContentBody::toJson() const {
  return Json{{"message", message ? message->toJson() : Json()}, {"report_content", reportContent}};
}
size_t TipsOffContentBody::hash() const {
  size_t seed = hashFields("TipsOffContentBody", reportContent);
  hashCombine(seed, std::hash<const void*>{}(message.get()));
  return seed;
}
std::string TipsOffContentBody::toString() const {
  return RecordText("TipsOffContentBody")
      .add("message", message ? message->toString() : std::string("null"))
      .add("reportContent", reportContent)
      .str();
}

namespace {
// The meeting bridge's reader, its errors as the service layer's decode errors.
JoinInfo readJoinInfo(const Json& json) {
  try {
    return JoinInfo::fromJson(json);
  } catch (const chime::ChimeRecordError& e) {
    throw RecordDecodeError(DecodeErrorKind::Type, e.key, e.what());
  }
}
}  // namespace

// ---- MessageApi -------------------------------------------------------------

namespace message_api_detail {
Reader<std::vector<models::GetMessageResult>> messageList() {
  return read::listWith([](const Json& j) { return models::GetMessageResult::fromJson(j); });
}
Reader<models::CallDataPtr> callData() {
  return read::recordWith([](const Json& j) { return models::CallData::fromJson(j); });
}
}  // namespace message_api_detail

using message_api_detail::callData;
using message_api_detail::messageList;

QCoro::Task<HttpResult<SendMessageResult>> MessageApi::sendMessage(const std::string& channelId,
                                                                   const SendMessageBody& body) const {
  return send(ApiRequest::post(path("/v2/channels/{channelId}/messages", channelId)).withRecord(body),
              read::record<SendMessageResult>());
}

QCoro::Task<HttpResult<Json>> MessageApi::editMessage(const std::string& channelId, const std::string& messageId,
                                                      const EditMessageBody& body) const {
  return send(ApiRequest::patch(path("/v1/channels/{channelId}/messages/{messageId}", channelId, messageId))
                  .withRecord(body),
              read::any());
}

QCoro::Task<HttpResult<NoData>> MessageApi::publishMessage(const std::string& channelId,
                                                           const std::string& messageId,
                                                           const SendMessageBody& body) const {
  return send(
      ApiRequest::post(path("/v1/channels/{channelId}/messages/{messageId}/crosspost", channelId, messageId))
          .withRecord(body),
      read::noData());
}

QCoro::Task<HttpResult<Json>> MessageApi::deleteMessage(const std::string& channelId, const std::string& messageId,
                                                        DeleteAction action) const {
  return send(ApiRequest::del(path("/v1/channels/{channelId}/messages/{messageId}/{action}", channelId, messageId,
                                   deleteActionText(action))),
              read::any());
}

QCoro::Task<HttpResult<Json>> MessageApi::recallMessage(const std::string& channelId,
                                                        const std::string& messageId) const {
  return send(ApiRequest::patch(path("/v1/channels/{channelId}/messages/{messageId}/retract", channelId, messageId)),
              read::any());
}

QCoro::Task<HttpResult<PinMessageResult>> MessageApi::pinMessage(const std::string& channelId,
                                                                 const std::string& messageId) const {
  return send(ApiRequest::patch(path("/v1/channels/{channelId}/messages/{messageId}/pin", channelId, messageId)),
              read::record<PinMessageResult>());
}

QCoro::Task<HttpResult<Json>> MessageApi::unpinMessage(const std::string& channelId,
                                                       const std::string& messageId) const {
  return send(ApiRequest::patch(path("/v1/channels/{channelId}/messages/{messageId}/unpin", channelId, messageId)),
              read::any());
}

QCoro::Task<HttpResult<Json>> MessageApi::addReaction(const std::string& channelId, const std::string& messageId,
                                                      const models::ReactionStruct& reaction) const {
  Json copy = Json::object();
  const Json written = reaction.toJson();
  for (const auto& [k, v] : written.items()) copy[k] = v;
  return send(ApiRequest::post(path("/v1/channels/{channelId}/messages/{messageId}/reaction", channelId, messageId))
                  .withBody(std::move(copy)),
              read::any());
}

QCoro::Task<HttpResult<Json>> MessageApi::reactionsRemove(bool all, const std::string& avatar,
                                                          const std::string& channelId, const std::string& messageId,
                                                          const std::string& name, ReactionsRemoveArgs named) const {
  Json body = Members().add("all", all).add("avatar", avatar).add("name", name).add("user_id", named.userId);
  return send(ApiRequest::patch(path("/v1/channels/{channelId}/messages/{messageId}/reactions/remove", channelId,
                                     messageId))
                  .withBody(std::move(body)),
              read::any());
}

QCoro::Task<HttpResult<std::vector<models::GetMessageResult>>> MessageApi::getMessages(const std::string& channelId,
                                                                                       Options options,
                                                                                       GetMessagesArgs named) const {
  Query q;
  q.add("before", named.before).add("after", named.after).add("around", named.around).add("limit", 50);
  return sendWithOptions(
      ApiRequest::get(path("/v2/channels/{channelId}/messages", channelId)).withQuery(std::move(q)).retried(),
      std::move(options), messageList());
}

QCoro::Task<HttpResult<std::vector<models::GetMessageResult>>> MessageApi::getMessagesByIds(
    const BatchMessageBody& body, Options options) const {
  return sendWithOptions(ApiRequest::post(QStringLiteral("/v1/message/ids")).withRecord(body).retried(),
                         std::move(options), messageList());
}

QCoro::Task<HttpResult<std::vector<models::GetMessageResult>>> MessageApi::getPins(
    const std::string& channelId) const {
  return send(ApiRequest::get(path("/v2/channels/{channelId}/pins", channelId)), messageList());
}

QCoro::Task<HttpResult<std::string>> MessageApi::getOfflineMessages(const OfflineMessagesBody& body,
                                                                    Options options) const {
  return sendWithOptions(ApiRequest::post(QStringLiteral("/v1/messages/offline-list")).withRecord(body).retried(),
                         std::move(options), read::text());
}

QCoro::Task<HttpResult<Json>> MessageApi::read(const std::string& channelId,
                                               const std::vector<std::string>& messageIds,
                                               std::optional<int64_t> ttl) const {
  Json body = Members().add("channel_id", channelId).add("message_ids", messageIds).add("ttl", ttl);
  return send(ApiRequest::post(QStringLiteral("/v1/messages/already_read")).withBody(std::move(body)).retried(),
              read::any());
}

QCoro::Task<HttpResult<SearchMessageResult>> MessageApi::searchChannelMessage(const std::string& channelId,
                                                                              std::optional<std::string> after,
                                                                              const std::string& limit,
                                                                              const std::string& page,
                                                                              SearchArgs named) const {
  Query q;
  q.add("keyword", named.keyword).add("type", named.type).add("page", page).add("limit", limit).add("after", after);
  return sendWithOptions(
      ApiRequest::get(path("/v1/channel/{channelId}/message/search", channelId)).withQuery(std::move(q)),
      std::nullopt, read::record<SearchMessageResult>());
}

QCoro::Task<HttpResult<std::vector<models::UserStruct>>> MessageApi::reactionsUsers(
    const std::string& messageId, const std::string& name, std::optional<std::string> after) const {
  Query q;
  q.add("name", name).add("after", after).add("limit", 50);
  return send(ApiRequest::get(path("/v1/messages/{messageId}/reactions/users", messageId)).withQuery(std::move(q)),
              read::listOf<models::UserStruct>());
}

QCoro::Task<HttpResult<TranslateMessageResult>> MessageApi::translateMessage(const std::string& content,
                                                                             const std::string& target) const {
  Json body = Members().add("content", content).add("content_type", std::string("text")).add("target", target);
  return send(ApiRequest::post(QStringLiteral("/v1/messages/translate")).withBody(std::move(body)),
              read::record<TranslateMessageResult>());
}

QCoro::Task<HttpResult<std::vector<ReactionsListResult>>> MessageApi::reportsReasons() const {
  return send(ApiRequest::get(QStringLiteral("/v2/reports/reasons/tipsoff")),
              read::listWith([](const Json& j) { return ReactionsListResult::fromJson(j); }));
}

QCoro::Task<HttpResult<JoinInfo>> MessageApi::createMeeting(const std::string& channelId, int64_t content) const {
  Json body = Members()
                  .add("audio", std::optional<int64_t>())
                  .add("video", std::optional<int64_t>())
                  .add("content", content);
  return send(ApiRequest::post(path("/v1/channels/{channelId}/meetings", channelId)).withBody(std::move(body)),
              read::recordWith(readJoinInfo));
}

QCoro::Task<HttpResult<JoinInfo>> MessageApi::createAttendees(const std::string& channelId, int64_t content) const {
  Json body = Members()
                  .add("audio", std::optional<int64_t>())
                  .add("video", std::optional<int64_t>())
                  .add("content", content);
  return send(ApiRequest::post(path("/v1/channels/{channelId}/attendees", channelId)).withBody(std::move(body)),
              read::recordWith(readJoinInfo));
}

QCoro::Task<HttpResult<models::CallDataPtr>> MessageApi::deleteMeeting(const std::string& channelId,
                                                                       std::optional<std::string> messageId,
                                                                       std::optional<bool> admin) const {
  Query q;
  q.add("message_id", messageId).add("admin", admin);
  return send(ApiRequest::del(path("/v2/channels/{channelId}/meetings", channelId)).withQuery(std::move(q)),
              callData());
}

QCoro::Task<HttpResult<NoData>> MessageApi::deleteAttendees(const std::string& channelId) const {
  return send(ApiRequest::del(path("/v1/channels/{channelId}/attendees", channelId)), read::noData());
}

QCoro::Task<HttpResult<Json>> MessageApi::meetingInvite(const std::string& channelId, const std::string& messageId,
                                                        const std::vector<std::string>& userIds) const {
  Json body = Members().add("user_ids", userIds).add("message_id", messageId);
  return send(ApiRequest::post(path("/v1/channels/{channelId}/meeting-invite", channelId)).withBody(std::move(body)),
              read::any());
}

QCoro::Task<HttpResult<SendMessageResult>> MessageApi::meetingMessage(const std::string& channelId,
                                                                      const std::vector<std::string>& userIds,
                                                                      std::optional<bool> video) const {
  Json body = Members().add("user_ids", userIds).add("video", video);
  return send(
      ApiRequest::post(path("/v1/channels/{channelId}/meeting-message", channelId)).withBody(std::move(body)),
      read::record<SendMessageResult>());
}

QCoro::Task<HttpResult<models::CallDataPtr>> MessageApi::onCall(const std::string& channelId,
                                                                const std::string& messageId) const {
  return send(ApiRequest::patch(path("/v1/channels/{channelId}/messages/{messageId}/on-call", channelId, messageId)),
              callData());
}

}  // namespace korvella::api
