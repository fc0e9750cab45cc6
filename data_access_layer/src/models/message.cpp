/*
 * Converts a message between its JSON record, the in-memory MessageStruct and a text form, and
 * fills the fields that are derived from its content. fromJson reads the keys, lets decode errors
 * out to the caller and ends with postNew, which parses content as JSON for rich text and, through
 * transformCallData, for call messages. Those two steps catch their failures and log them, so a
 * message with unreadable content still loads. copyWith and editedCallDataFrom work without that
 * step, and copies share the attachments, reactions and call data behind the pointers they carry
 * over.
 */
#include "data_access_layer/src/models/message.h"

#include "data_access_layer/src/models/identifiers.h"
#include "extensions/src/bounded_json.h"
#include "extensions/src/logger.h"

namespace korvella::models {

namespace message_detail {
// Listed in the error for an unsupported send_status. The same six names stand in
// kSendStatusNames, which sendStatusFromName searches, so a new state has to be added to both.
std::vector<std::string> sendStatusNames() {
    return {"sendingWithoutLoading", "sending", "sent", "failed", "incomplete", "reset"};
}
} // namespace message_detail

// A "time" that is absent, empty or not a string is no error: the id then supplies the time. For
// id 4194304, which is 1 << 22, that is kEpochMs + 1, or 1719766800001 ms since the Unix epoch.
QDateTime messageTimeFrom(const Json& j, int64_t messageId) {
    auto it = j.find("time");
    if (it != j.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
        const auto& text = it->get_ref<const std::string&>();
        // Qt takes a text without Z or an offset as local time, so only a text that carries one
        // names the same instant on every device.
        QDateTime t = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
        if (!t.isValid())
            throw RecordDecodeError(DecodeErrorKind::Format, "time", "\"" + text + "\" is not an ISO-8601 date-time");
        return t;
    }
    return Snowflake::dateTimeFromId(messageId);
}

// Codes are not all treated alike: an unknown "type" is accepted as MessageType::unknown, while an
// unknown send_status or status rejects the whole record.
MessagePtr MessageStruct::fromJson(const Json& j) {
    rj::expectObject(j, "");
    auto m = std::make_shared<MessageStruct>();
    m->messageId = rj::requireId(j, "message_id");
    m->channelId = rj::requireString(j, "channel_id");
    m->content = rj::requireString(j, "content");
    // messageId has to be set by now, since it is the fallback source of the time.
    m->time = messageTimeFrom(j, m->messageId);
    if (auto type = rj::optInt(j, "type")) m->type = messageTypeFromValue(*type);
    m->author = rj::stringOr(j, "author");
    m->attachments = rj::optObjectList(j, "attachments", [](const Json& e) { return AttachmentStruct::fromJson(e); });
    if (const Json* reactions = rj::optObject(j, "reactions")) {
        std::vector<ReactionPtr> list;
        for (const auto& [key, value] : reactions->items()) {
            // The key serves only as the error path: an entry "a" that is not an object is
            // reported at "reactions.a".
            std::string path = "reactions." + key;
            if (!value.is_object()) rj::throwType(path, "object", value);
            const Json& reaction = value;  // a structured binding cannot be captured everywhere (clang 14)
            list.push_back(decodeNested(path, [&] { return ReactionStruct::fromJson(reaction); }));
        }
        // An empty object yields an empty list, which is distinct from an absent key, where
        // reactions stays unset.
        m->reactions = std::move(list);
    }
    m->pinId = rj::optString(j, "pin_id");
    m->pinListId = rj::optString(j, "pin_list_id");
    m->retractId = rj::optString(j, "retract_id");
    // An absent key leaves the default, SendStatus::sent.
    if (auto status = rj::optString(j, "send_status")) {
        auto s = sendStatusFromName(*status);
        if (!s) rj::throwUnsupported("send_status", *status, message_detail::sendStatusNames());
        m->sendStatus = *s;
    }
    m->referenceId = rj::optId(j, "reference_id");
    if (auto code = rj::optInt(j, "status")) {
        // Code 0 gives none and 2 gives deleted. For 1 the result is nullopt and the record is
        // refused, so a present status ends up as one of the two members.
        m->status = messageStatusFromCode(*code);
        if (!m->status) rj::throwUnsupported("status", std::to_string(*code), {"0", "2"});
    }
    m->nonce = nullableFromJson<BigIntConverter>(rj::find(j, "nonce"), "nonce");
    m->isEdited = rj::boolOr(j, "is_updated", false);
    m->flags = rj::intOr(j, "flags", 0);
    if (const Json* call = rj::optObject(j, "call"))
        m->callData = decodeNested("call", [&] { return CallData::fromJson(*call); });
    m->communityId = rj::stringOr(j, "community_id");
    m->components = rj::optObjectList(j, "components", [](const Json& e) { return Components::fromJson(e); });
    m->deletedUser = rj::optStringList(j, "deleted_user");
    m->deleted = rj::optString(j, "deleted");
    if (auto code = rj::optInt(j, "channel_type")) m->channelType = channelTypeFromValue(*code);
    if (const Json* cross = rj::optObject(j, "cross"))
        m->cross = decodeNested("cross", [&] { return Cross::fromJson(*cross); });
    // messageKeys is a plain vector, so an absent key leaves it empty rather than unset.
    if (auto keys = rj::optObjectList(j, "message_key", [](const Json& e) { return UserOperationStruct::fromJson(e); }))
        m->messageKeys = std::move(*keys);
    m->realLastMsgId = rj::optId(j, "real_last_msg_id");
    m->destructDuration = nullableFromJson<DurationSecsConverter>(rj::find(j, "ttl"), "ttl");
    if (const Json* ref = rj::optObject(j, "reference"))
        m->reference = decodeNested("reference", [&] { return MessageReference::fromJson(*ref); });
    // Has to come last: it reads type and content and merges into the callData taken from "call"
    // above.
    m->postNew();
    return m;
}

// Not a full mirror of fromJson: time, reactions, pinId and pinListId are not written, nor are the
// local highlightContent, richTextContent and destructAt. A record read back from this output
// takes its time from the id.
Json MessageStruct::toJson() const {
    Json j = Json::object();
    rj::putId(j, "message_id", messageId);
    j["channel_id"] = channelId;
    j["content"] = content;
    // MessageType::unknown goes out as 255, which reads back as unknown; the code that first led
    // to it is not kept.
    j["type"] = messageTypeValue(type);
    j["author"] = author;
    // An unset list omits the key, while an empty one is written as []. The same holds for
    // components below.
    if (attachments) {
        Json arr = Json::array();
        for (const auto& a : *attachments) arr.push_back(a->toJson());
        j["attachments"] = std::move(arr);
    }
    rj::put(j, "retract_id", retractId);
    j["send_status"] = std::string(sendStatusName(sendStatus));
    rj::putId(j, "reference_id", referenceId);
    if (status) j["status"] = messageStatusCode(*status);
    putNullable<BigIntConverter>(j, "nonce", nonce);
    j["is_updated"] = isEdited;
    j["flags"] = flags;
    if (callData) j["call"] = callData->toJson();
    j["community_id"] = communityId;
    if (components) {
        Json arr = Json::array();
        for (const auto& c : *components) arr.push_back(c.toJson());
        j["components"] = std::move(arr);
    }
    rj::put(j, "deleted_user", deletedUser);
    rj::put(j, "deleted", deleted);
    if (channelType) j["channel_type"] = channelTypeValue(*channelType);
    if (cross) j["cross"] = cross->toJson();
    // Written even when empty, unlike the optional lists above.
    Json keys = Json::array();
    for (const auto& k : messageKeys) keys.push_back(k.toJson());
    j["message_key"] = std::move(keys);
    rj::putId(j, "real_last_msg_id", realLastMsgId);
    putNullable<DurationSecsConverter>(j, "ttl", destructDuration);
    if (reference) j["reference"] = reference->toJson();
    return j;
}

// Fields that are always present use keepOr, where an unset change means keep. Optional fields use
// a Nullable, which can also ask for the value to be cleared. Changing content alone leaves
// richTextContent as it was, so a caller that edits rich text passes both or runs postNew on the
// result.
MessagePtr MessageStruct::copyWith(const Changes& c) const {
    auto m = std::make_shared<MessageStruct>();
    m->messageId = keepOr(c.messageId, messageId);
    m->channelId = keepOr(c.channelId, channelId);
    m->content = keepOr(c.content, content);
    m->time = keepOr(c.time, time);
    m->highlightContent = c.highlightContent.apply(highlightContent);
    m->richTextContent = c.richTextContent.apply(richTextContent);
    m->type = keepOr(c.type, type);
    m->author = keepOr(c.author, author);
    m->attachments = c.attachments.apply(attachments);
    m->reactions = c.reactions.apply(reactions);
    m->pinId = c.pinId.apply(pinId);
    m->pinListId = c.pinListId.apply(pinListId);
    m->retractId = c.retractId.apply(retractId);
    m->sendStatus = keepOr(c.sendStatus, sendStatus);
    m->referenceId = c.referenceId.apply(referenceId);
    m->status = c.status.apply(status);
    m->nonce = c.nonce.apply(nonce);
    m->isEdited = keepOr(c.isEdited, isEdited);
    m->flags = keepOr(c.flags, flags);
    // callData marks absence with a null pointer, not an optional. It is wrapped so that apply
    // sees null as "no value", and a cleared result is turned back into nullptr.
    auto call = c.callData.apply(callData ? std::optional(callData) : std::nullopt);
    m->callData = call ? *call : nullptr;
    m->communityId = keepOr(c.communityId, communityId);
    m->components = c.components.apply(components);
    m->deletedUser = c.deletedUser.apply(deletedUser);
    m->deleted = c.deleted.apply(deleted);
    m->channelType = c.channelType.apply(channelType);
    m->cross = c.cross.apply(cross);
    m->messageKeys = keepOr(c.messageKeys, messageKeys);
    m->realLastMsgId = c.realLastMsgId.apply(realLastMsgId);
    m->destructAt = c.destructAt.apply(destructAt);
    m->destructDuration = c.destructDuration.apply(destructDuration);
    m->reference = c.reference.apply(reference);
    return m;
}

namespace {
// The content is the sender's text: the log gets what failed and the content's length, never the text (a
// parser's own message quotes what it read).
void logUndecodableContent(std::string_view kind, const std::string& content, const std::exception& e) {
    // parse_error is itself a Json::exception, so it is tested first; in the other order its byte
    // position would be lost.
    std::string reason;
    if (const auto* parse = dynamic_cast<const Json::parse_error*>(&e))
        reason = "invalid JSON at byte " + std::to_string(parse->byte);
    else if (dynamic_cast<const Json::exception*>(&e))
        reason = "unexpected JSON value";
    else
        reason = e.what();
    log::warning("Failed to parse " + std::string(kind) + " (" + std::to_string(content.size()) + " bytes) due to " +
                 reason);
}
}  // namespace

// richTextContent is assigned only once the whole document has been read, so after a failure it
// keeps its earlier value. Content that is valid JSON but not an object is skipped without a log
// entry.
void MessageStruct::postNew() {
    if (type == MessageType::richText) {
        try {
            Json doc = json::parseBoundedOrThrow(content);
            if (doc.is_object()) {
                auto ops = doc.find("content");
                // A missing key is reported as a null value of the wrong type, because ops must
                // not be dereferenced at end().
                if (ops == doc.end() || !ops->is_array()) rj::throwType("content", "array", ops == doc.end() ? Json() : *ops);
                std::optional<std::string> title = rj::optString(doc, "title");
                std::optional<RichTextSize> size;
                // An absent size stays unset, but an unknown name such as "large" becomes medium.
                // An unknown theme, by contrast, gives no style.
                if (auto name = rj::optString(doc, "size")) size = richTextSizeFromName(*name).value_or(RichTextSize::medium);
                RichTextDelta delta = addIndexAndIdToMedia(std::move(*ops));
                std::optional<RichTextTitleStyle> style;
                if (auto theme = rj::optString(doc, "theme")) style = richTextTitleStyleFromName(*theme);
                richTextContent = RichTextContent{std::move(delta), std::move(title), size, style};
            }
        } catch (const std::exception& e) {
            logUndecodableContent("rich text content", content, e);
        }
    }
    transformCallData();
}

// Content only refines call data that is already there and never creates it. Parsing comes before
// the callData check, so malformed content is logged even when there is nothing to merge into.
void MessageStruct::transformCallData() {
    if ((type != MessageType::call && type != MessageType::awsCall) || content.empty()) return;
    try {
        Json doc = json::parseBoundedOrThrow(content);
        if (!doc.is_object()) rj::throwType("content", "object", doc);
        if (!callData) return;
        CallData::Changes changes;
        // Starts as a clear: when userIds is missing or not an array, the earlier list is dropped
        // rather than kept.
        changes.userIds = kClear;
        auto ids = doc.find("userIds");
        if (ids != doc.end() && ids->is_array()) {
            std::vector<std::string> texts;
            // A numeric id 42 becomes "42". Strings are taken directly, since dump would put
            // quotes around them.
            for (const auto& id : *ids) texts.push_back(id.is_string() ? id.get<std::string>() : id.dump());
            changes.userIds = std::move(texts);
        }
        changes.microphoneOn = rj::optBool(doc, "microphoneOn");
        changes.cameraOn = rj::optBool(doc, "cameraOn");
        callData = callData->copyWith(changes);
    } catch (const std::exception& e) {
        logUndecodableContent("call data", content, e);
    }
}

// Without call data of its own, the message shares the edit's object. Otherwise a fresh CallData
// replaces the pointer, so copies from copyWith that share the old object keep their values. An
// edit that carries only endedAt keeps the earlier startedAt, userIds and device states.
void MessageStruct::editedCallDataFrom(const CallDataPtr& edited) {
    if (!edited) return;
    if (!callData) {
        callData = edited;
        return;
    }
    auto merged = std::make_shared<CallData>();
    merged->startedAt = edited->startedAt ? edited->startedAt : callData->startedAt;
    merged->endedAt = edited->endedAt ? edited->endedAt : callData->endedAt;
    merged->userIds = edited->userIds ? edited->userIds : callData->userIds;
    merged->microphoneOn = edited->microphoneOn ? edited->microphoneOn : callData->microphoneOn;
    merged->cameraOn = edited->cameraOn ? edited->cameraOn : callData->cameraOn;
    callData = merged;
}

std::string MessageStruct::toString() const {
    // Truncates to whole seconds, so 1500 ms shows as 1. An unset duration stays nullopt and is
    // not turned into 0.
    auto seconds = [](const std::optional<Duration>& d) {
        return d ? std::optional(int64_t(std::chrono::duration_cast<std::chrono::seconds>(*d).count())) : std::nullopt;
    };
    auto when = [](const std::optional<QDateTime>& t) {
        return t ? std::optional(t->toString(Qt::ISODateWithMs).toStdString()) : std::nullopt;
    };
    return RecordText("MessageStruct")
        .add("messageId", messageId).add("channelId", channelId).add("content", content)
        .add("time", time.toString(Qt::ISODateWithMs).toStdString()).add("highlightContent", highlightContent)
        .add("richTextContent", richTextContent).add("type", type).add("author", author)
        .add("attachments", attachments).add("reactions", reactions).add("pinId", pinId).add("pinListId", pinListId)
        .add("retractId", retractId).add("sendStatus", sendStatus).add("referenceId", referenceId)
        .add("status", status).add("nonce", nonce).add("isEdited", isEdited).add("flags", flags)
        .add("callData", callData).add("communityId", communityId).add("components", components)
        .add("deletedUser", deletedUser).add("deleted", deleted)
        .add("channelType", channelType ? std::optional(std::string(channelTypeName(*channelType))) : std::nullopt)
        .add("cross", cross).add("messageKeys", messageKeys).add("realLastMsgId", realLastMsgId)
        .add("destructAt", when(destructAt)).add("destructDuration", seconds(destructDuration))
        .add("reference", reference).str();
}

} // namespace korvella::models
