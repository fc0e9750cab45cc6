/*
 * Decodes a message from an HTTP answer and turns it into the local message record. fromJson calls
 * itself for the replied-to message down to a fixed depth, so one result can own a chain of
 * messages. toMessageData walks that chain from the far end, because a reply takes its reference
 * fields from the converted target. Equality and hash also follow the chain, so results compare by
 * content.
 */
#include "data_access_layer/src/models/get_message_result.h"

namespace korvella::models {

GetMessageResult GetMessageResult::fromJson(const Json& j, int depth) {
    rj::expectObject(j, "");
    GetMessageResult r;
    // Read before the time, because messageTimeFrom takes the id as an argument.
    r.messageId = rj::requireId(j, "message_id");
    r.time = messageTimeFrom(j, r.messageId);
    r.channelId = rj::stringOr(j, "channel_id", "0");
    r.content = rj::stringOr(j, "content");
    if (auto type = rj::optInt(j, "type")) r.type = messageTypeFromValue(*type);
    if (const Json* author = rj::optObject(j, "author"))
        r.author = decodeNested("author", [&] { return UserStruct::fromJson(*author); });
    r.authorRoles = rj::optStringList(j, "author_roles");
    r.attachments = rj::optObjectList(j, "attachments", [](const Json& e) { return AttachmentStruct::fromJson(e); });
    if (const Json* reactions = rj::optObject(j, "reactions")) {
        OrderedMap<ReactionPtr> map;
        for (const auto& [key, value] : reactions->items()) {
            std::string path = "reactions." + key;
            if (!value.is_object()) rj::throwType(path, "object", value);
            const Json& reaction = value;  // a structured binding cannot be captured everywhere (clang 14)
            map.insertOrAssign(key, decodeNested(path, [&] { return ReactionStruct::fromJson(reaction); }));
        }
        r.reactions = std::move(map);
    }
    r.pinId = rj::optString(j, "pin_id");
    r.pinListId = rj::optString(j, "pin_list_id");
    r.retractId = rj::optString(j, "retract_id");
    r.referenceId = rj::optString(j, "reference_id");
    // Bounds the recursion. The answer's own message has depth 0 and may read a reference at depth
    // 1, and so on; an object at depth 8 fails the test, so a chain holds at most nine messages.
    // Past the limit the reference stays null, while reference_id has still been read above.
    if (const Json* ref = rj::optObject(j, "reference"); ref && depth < kMaxReferenceDepth)
        r.reference = std::make_shared<const GetMessageResult>(
            decodeNested("reference", [&] { return fromJson(*ref, depth + 1); }));
    if (auto code = rj::optInt(j, "status")) {
        r.status = messageStatusFromCode(*code);
        // A code that maps to no status is an error, so an empty status means that the field gave
        // no value and never that its code was unknown.
        if (!r.status) rj::throwUnsupported("status", std::to_string(*code), {"0", "2"});
    }
    r.nonce = nullableFromJson<BigIntConverter>(rj::find(j, "nonce"), "nonce");
    r.isEdited = rj::boolOr(j, "is_updated", false);
    r.flags = rj::intOr(j, "flags", 0);
    if (const Json* call = rj::optObject(j, "call"))
        r.callData = decodeNested("call", [&] { return CallData::fromJson(*call); });
    r.communityId = rj::stringOr(j, "community_id");
    r.components = rj::optObjectList(j, "components", [](const Json& e) { return Components::fromJson(e); });
    r.deletedUser = rj::optStringList(j, "deleted_user");
    r.deleted = rj::optString(j, "deleted");
    if (const Json* cross = rj::optObject(j, "cross"))
        r.cross = decodeNested("cross", [&] { return Cross::fromJson(*cross); });
    r.messageKey = rj::optObjectList(j, "message_key", [](const Json& e) { return UserOperationStruct::fromJson(e); });
    r.destructDuration = nullableFromJson<DurationSecsConverter>(rj::find(j, "ttl"), "ttl");
    return r;
}

MessageData GetMessageResult::toMessageData() const {
    std::optional<MessageData> ref;
    // The whole chain is converted, but only one level is handed on. If A replies to B and B to C,
    // A's result holds B with its author; of C, B's message keeps just the message, community and
    // channel ids.
    if (reference) ref = reference->toMessageData();

    auto m = std::make_shared<MessageStruct>(messageId, channelId, content, time);
    m->type = type;
    // The local message stores only the author's id, or an empty string without an author. The
    // full user travels beside it in MessageData.
    m->author = author ? author->userId : std::string();
    m->attachments = attachments;
    // The keys are dropped here; the list keeps the values in the map's iteration order.
    if (reactions) {
        std::vector<ReactionPtr> list;
        for (const auto& [key, value] : *reactions) list.push_back(value);
        m->reactions = std::move(list);
    }
    m->pinId = pinId;
    m->pinListId = pinListId;
    m->retractId = retractId;
    // Taken from the converted target and not from this object's own referenceId, so it is none
    // whenever no nested message was read, even if the answer carried a reference_id.
    m->referenceId = ref ? std::optional(ref->message->messageId) : std::nullopt;
    m->status = status;
    m->nonce = nonce;
    m->isEdited = isEdited;
    m->flags = flags;
    m->callData = callData;
    m->communityId = communityId;
    m->components = components;
    m->deletedUser = deletedUser;
    m->deleted = deleted;
    m->cross = cross;
    m->messageKeys = messageKey.value_or(std::vector<UserOperationStruct>{});
    if (ref) m->reference = MessageReference{ref->message->communityId, ref->message->channelId};
    m->destructDuration = destructDuration;
    // Runs after the last assignment so that it works on the filled-in message; a field set later
    // would escape it. The pointer is moved away right after.
    m->postNew();

    MessageData out{author, authorRoles, std::move(m), std::nullopt};
    if (ref) out.reference = std::make_pair(ref->message, ref->author);
    return out;
}

bool GetMessageResult::operator==(const GetMessageResult& o) const {
    // Comparing the shared pointers settles the case of both null or the same object. Two distinct
    // objects are compared in depth, which a defaulted operator would not do, as it would stop at
    // the addresses.
    bool sameReference = reference == o.reference || (reference && o.reference && *reference == *o.reference);
    return sameReference && messageId == o.messageId && time == o.time && channelId == o.channelId &&
           content == o.content && type == o.type && author == o.author && authorRoles == o.authorRoles &&
           attachments == o.attachments && reactions == o.reactions && pinId == o.pinId &&
           pinListId == o.pinListId && retractId == o.retractId && referenceId == o.referenceId &&
           status == o.status && nonce == o.nonce && isEdited == o.isEdited && flags == o.flags &&
           callData == o.callData && communityId == o.communityId && components == o.components &&
           deletedUser == o.deletedUser && deleted == o.deleted && cross == o.cross && messageKey == o.messageKey &&
           destructDuration == o.destructDuration;
}

size_t GetMessageResult::hash() const {
    // Some parts enter in a reduced form: the time as epoch milliseconds, the reference as its own
    // hash or 0 when there is none, and the duration as its count or -1 when absent, which keeps
    // "none" apart from a duration of 0.
    return hashFields("GetMessageResult", messageId, time.toMSecsSinceEpoch(), channelId, content, type, author,
                      authorRoles, attachments, reactions, pinId, pinListId, retractId, referenceId,
                      reference ? reference->hash() : size_t(0), status, nonce, isEdited, flags, callData,
                      communityId, components, deletedUser, deleted, cross, messageKey,
                      destructDuration ? int64_t(destructDuration->count()) : int64_t(-1));
}

std::string GetMessageResult::toString() const {
    return RecordText("GetMessageResult")
        .add("messageId", messageId).add("time", time.toString(Qt::ISODateWithMs).toStdString())
        .add("channelId", channelId).add("content", content).add("type", type).add("author", author)
        .add("authorRoles", authorRoles).add("attachments", attachments).add("reactions", reactions)
        .add("pinId", pinId).add("pinListId", pinListId).add("retractId", retractId)
        .add("referenceId", referenceId).add("reference", reference).add("status", status).add("nonce", nonce)
        .add("isEdited", isEdited).add("flags", flags).add("callData", callData).add("communityId", communityId)
        .add("components", components).add("deletedUser", deletedUser).add("deleted", deleted)
        .add("cross", cross).add("messageKey", messageKey)
        .add("destructDuration", destructDuration ? std::optional(int64_t(destructDuration->count())) : std::nullopt)
        .str();
}

} // namespace korvella::models
