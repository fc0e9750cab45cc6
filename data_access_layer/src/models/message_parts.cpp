/*
 * Converts message parts between JSON and C++ records and builds changed copies of them. Each
 * fromJson refuses a non-object first and then reads fields by their wire keys, which toJson must
 * spell the same way for data to survive a round trip. In copyWith, changes declared as plain
 * std::optional go through keepOr and those declared Nullable go through apply, so the choice
 * follows the Changes struct in the header. Media numbering is a separate pass that rewrites raw
 * operations before RichTextDelta parses them. The functions share no mutable state.
 */
#include "data_access_layer/src/models/message_parts.h"

#include "data_access_layer/src/models/identifiers.h"

namespace korvella::models {

// ---- RichTextContent -------------------------------------------------------

RichTextContent RichTextContent::copyWith(const Changes& c) const {
    // The braces fill members in declaration order, so a member inserted into the struct needs its
    // value inserted at the same place here. The content is not optional in the record, hence
    // keepOr instead of apply.
    return RichTextContent{keepOr(c.content, content), c.title.apply(title), c.size.apply(size),
                           c.titleStyle.apply(titleStyle)};
}

RichTextContent RichTextContent::fromJson(const Json& j) {
    rj::expectObject(j, "");
    RichTextContent r;
    const Json* ops = rj::find(j, "content");
    // Content is the one key that must be present. When it is missing, the error reports a null
    // value in place of the expected array.
    if (!ops) rj::throwType("content", "array", Json());
    r.content = RichTextDelta::fromJson(*ops, "content");
    r.title = rj::optString(j, "title");
    // An absent size is accepted and leaves the field empty, but a size name the lookup does not
    // know fails the whole parse instead of being dropped.
    if (auto size = rj::optString(j, "size")) {
        r.size = richTextSizeFromName(*size);
        if (!r.size) rj::throwUnsupported("size", *size, {"medium"});
    }
    // The wire key is "theme" although the member is titleStyle. Unlike size, the lookup result is
    // stored without a check, so this line raises no unsupported-value error of its own.
    if (auto theme = rj::optString(j, "theme")) r.titleStyle = richTextTitleStyleFromName(*theme);
    return r;
}

Json RichTextContent::toJson() const {
    Json j = Json::object();
    j["content"] = content.toJson();
    rj::put(j, "title", title);
    // Both enums travel as names, not numbers. The test guards the dereference, and an empty value
    // leaves its key out of the object, which fromJson reads back as empty.
    if (size) j["size"] = std::string(richTextSizeName(*size));
    if (titleStyle) j["theme"] = std::string(richTextTitleStyleName(*titleStyle));
    return j;
}

// This text labels fields with their C++ member names, so titleStyle appears here where the JSON
// says "theme". It is not a form that fromJson can read.
std::string RichTextContent::toString() const {
    return RecordText("RichTextContent")
        .add("content", content).add("title", title).add("size", size).add("titleStyle", titleStyle).str();
}

// The index counts media embeds, not positions in the document. For the operations text, image,
// text, video, the image gets index 0 and the video gets index 1, while both text operations pass
// through unchanged. Because `ops` is taken by value, a caller that copies it in keeps its own
// document as it was.
RichTextDelta addIndexAndIdToMedia(Json ops) {
    if (!ops.is_array()) rj::throwType("content", "array", ops);
    int64_t counter = 0;
    for (size_t i = 0; i < ops.size(); ++i) {
        Json& op = ops[i];
        // The position goes into the error path, so a bad third operation is reported as
        // content[2].
        if (!op.is_object()) rj::throwType("content[" + std::to_string(i) + "]", "object", op);
        auto insert = op.find("insert");
        // A plain text insert is a string, not an object, so it falls out here and takes no
        // number.
        if (insert != op.end() && insert->is_object() && (insert->contains("image") || insert->contains("video"))) {
            // Attributes that are missing or not an object are replaced by an empty object, so the
            // two keys below can be set in every case.
            Json attrs = Json::object();
            auto old = op.find("attributes");
            if (old != op.end() && old->is_object()) attrs = std::move(*old);
            // An object's entries sit in a vector whose growth copies them whole (their keys are const): room first.
            attrs.get_ref<Json::object_t&>().reserve(attrs.size() + 2);
            // Assignment overwrites an index or id that was already there. Running the pass again
            // over its own result therefore gives the same indexes but new ids.
            attrs["index"] = counter++;
            attrs["id"] = randomUuidText();
            // The embed keeps only its insert and attributes, in that order.
            Json replaced = Json::object();
            replaced.get_ref<Json::object_t&>().reserve(2);
            replaced["insert"] = std::move(*insert);
            replaced["attributes"] = std::move(attrs);
            // The iterators `insert` and `old` point into the operation being replaced, so both
            // values must be moved out before this assignment and neither iterator may be used
            // after it.
            op = std::move(replaced);
        }
    }
    return RichTextDelta::fromJson(std::move(ops));
}

// ---- CallData ----------------------------------------------------------------

CallDataPtr CallData::copyWith(const Changes& c) const {
    // The result is a new object even when no change is given. As CallData is compared by
    // identity, the copy is a different call state from its source, and later edits to one do not
    // show in the other.
    auto r = std::make_shared<CallData>();
    r->startedAt = c.startedAt.apply(startedAt);
    r->endedAt = c.endedAt.apply(endedAt);
    r->userIds = c.userIds.apply(userIds);
    r->microphoneOn = c.microphoneOn.apply(microphoneOn);
    r->cameraOn = c.cameraOn.apply(cameraOn);
    return r;
}

// No field is required, so an empty object yields a CallData with all five fields empty. Callers
// must test a field before using it.
CallDataPtr CallData::fromJson(const Json& j) {
    rj::expectObject(j, "");
    auto r = std::make_shared<CallData>();
    r->startedAt = rj::optString(j, "started_at");
    r->endedAt = rj::optString(j, "ended_at");
    r->userIds = rj::optStringList(j, "user_ids");
    r->microphoneOn = rj::optBool(j, "microphone_on");
    r->cameraOn = rj::optBool(j, "camera_on");
    return r;
}

Json CallData::toJson() const {
    Json j = Json::object();
    rj::put(j, "started_at", startedAt);
    rj::put(j, "ended_at", endedAt);
    rj::put(j, "user_ids", userIds);
    rj::put(j, "microphone_on", microphoneOn);
    rj::put(j, "camera_on", cameraOn);
    return j;
}

std::string CallData::toString() const {
    return RecordText("CallData")
        .add("startedAt", startedAt).add("endedAt", endedAt).add("userIds", userIds)
        .add("microphoneOn", microphoneOn).add("cameraOn", cameraOn).str();
}

// ---- Cross ---------------------------------------------------------------------

Cross Cross::copyWith(const Changes& c) const {
    // All six members are strings or optional strings, so two values in the wrong order could
    // still compile. Keep this list in the order of the struct.
    return Cross{keepOr(c.channelId, channelId),         keepOr(c.messageId, messageId),
                 c.channelName.apply(channelName),       c.communityId.apply(communityId),
                 c.communityName.apply(communityName),   c.communityIcon.apply(communityIcon)};
}

Cross Cross::fromJson(const Json& j) {
    rj::expectObject(j, "");
    // The two ids use stringOr, so a missing one takes a fallback instead of failing, while the
    // remaining four stay optional. Braced initialisers run left to right, so the first bad field
    // decides which error is raised.
    return Cross{rj::stringOr(j, "channel_id"),     rj::stringOr(j, "message_id"),
                 rj::optString(j, "channel_name"),  rj::optString(j, "community_id"),
                 rj::optString(j, "community_name"), rj::optString(j, "community_icon")};
}

Json Cross::toJson() const {
    Json j = Json::object();
    // The ids are written without a test, so both keys are present even when the strings are
    // empty.
    j["channel_id"] = channelId;
    j["message_id"] = messageId;
    rj::put(j, "channel_name", channelName);
    rj::put(j, "community_id", communityId);
    rj::put(j, "community_name", communityName);
    rj::put(j, "community_icon", communityIcon);
    return j;
}

std::string Cross::toString() const {
    return RecordText("Cross")
        .add("channelId", channelId).add("messageId", messageId).add("channelName", channelName)
        .add("communityId", communityId).add("communityName", communityName).add("communityIcon", communityIcon)
        .str();
}

// ---- MessageReference ----------------------------------------------------------

MessageReference MessageReference::copyWith(const Changes& c) const {
    // Both members have the same type, so swapping these two would compile and silently exchange
    // community and channel.
    return MessageReference{c.communityId.apply(communityId), c.channelId.apply(channelId)};
}

MessageReference MessageReference::fromJson(const Json& j) {
    rj::expectObject(j, "");
    return MessageReference{rj::optString(j, "community_id"), rj::optString(j, "channel_id")};
}

Json MessageReference::toJson() const {
    Json j = Json::object();
    rj::put(j, "community_id", communityId);
    rj::put(j, "channel_id", channelId);
    return j;
}

std::string MessageReference::toString() const {
    return RecordText("MessageReference").add("communityId", communityId).add("channelId", channelId).str();
}

// ---- ReactionStruct --------------------------------------------------------------

ReactionPtr ReactionStruct::copyWith(const Changes& c) const {
    auto r = std::make_shared<ReactionStruct>();
    // Only enable is optional in the record, so it alone takes the Nullable path. The other four
    // keep their current value unless the change holds one.
    r->name = keepOr(c.name, name);
    r->enable = c.enable.apply(enable);
    r->me = keepOr(c.me, me);
    r->avatar = keepOr(c.avatar, avatar);
    r->count = keepOr(c.count, count);
    return r;
}

ReactionPtr ReactionStruct::fromJson(const Json& j) {
    rj::expectObject(j, "");
    auto r = std::make_shared<ReactionStruct>();
    // The name is the only required key. An object holding just a name reads as me false and count
    // 1, the same defaults the struct declares.
    r->name = rj::requireString(j, "name");
    r->enable = rj::optBool(j, "enable");
    r->me = rj::boolOr(j, "me", false);
    r->avatar = rj::stringOr(j, "avatar");
    r->count = rj::intOr(j, "count", 1);
    return r;
}

// Since the count is left out, this is not a full round trip: a reaction with count 5 that is
// written and read back has count 1.
Json ReactionStruct::toJson() const {
    Json j = Json::object();
    j["name"] = name;
    rj::put(j, "enable", enable);
    j["me"] = me;
    j["avatar"] = avatar;
    return j;
}

std::string ReactionStruct::toString() const {
    return RecordText("ReactionStruct")
        .add("name", name).add("enable", enable).add("me", me).add("avatar", avatar).add("count", count).str();
}

// ---- UserOperationStruct ----------------------------------------------------------

UserOperationStruct UserOperationStruct::copyWith(const Changes& c) const {
    return UserOperationStruct{keepOr(c.key, key), c.userId.apply(userId), c.me.apply(me), c.count.apply(count)};
}

UserOperationStruct UserOperationStruct::fromJson(const Json& j) {
    rj::expectObject(j, "");
    // Here me and count stay optional, so an absent value can be told apart from false or 0,
    // unlike in ReactionStruct.
    return UserOperationStruct{rj::stringOr(j, "key"), rj::optString(j, "user_id"), rj::optBool(j, "me"),
                               rj::optInt(j, "count")};
}

Json UserOperationStruct::toJson() const {
    Json j = Json::object();
    j["key"] = key;
    rj::put(j, "user_id", userId);
    rj::put(j, "me", me);
    rj::put(j, "count", count);
    return j;
}

std::string UserOperationStruct::toString() const {
    return RecordText("UserOperationStruct").add("key", key).add("userId", userId).add("me", me).add("count", count)
        .str();
}

// ---- CheckInStruct ------------------------------------------------------------------

CheckInStruct CheckInStruct::copyWith(const Changes& c) const {
    // Five neighbouring members share one type, so the order must match the struct exactly. The
    // missionId is a plain string and comes last, with keepOr.
    return CheckInStruct{c.title.apply(title),           c.subtitle.apply(subtitle),
                         c.description.apply(description), c.buttonText.apply(buttonText),
                         c.backgroundImage.apply(backgroundImage), keepOr(c.missionId, missionId)};
}

CheckInStruct CheckInStruct::fromJson(const Json& j) {
    rj::expectObject(j, "");
    return CheckInStruct{rj::optString(j, "title"),       rj::optString(j, "subtitle"),
                         rj::optString(j, "description"), rj::optString(j, "button_text"),
                         rj::optString(j, "background_image"), rj::stringOr(j, "mission_id")};
}

Json CheckInStruct::toJson() const {
    Json j = Json::object();
    rj::put(j, "title", title);
    rj::put(j, "subtitle", subtitle);
    rj::put(j, "description", description);
    rj::put(j, "button_text", buttonText);
    rj::put(j, "background_image", backgroundImage);
    // Written without a test, so the key appears even when missionId is empty.
    j["mission_id"] = missionId;
    return j;
}

std::string CheckInStruct::toString() const {
    return RecordText("CheckInStruct")
        .add("title", title).add("subtitle", subtitle).add("description", description).add("buttonText", buttonText)
        .add("backgroundImage", backgroundImage).add("missionId", missionId).str();
}

// ---- MessageTipsData ------------------------------------------------------------------

MessageTipsData MessageTipsData::fromJson(const Json& j) {
    rj::expectObject(j, "");
    // Both type and tip are required, and type is read first, so an object lacking both fails on
    // type. The optional "slots" list lands in slotTexts.
    return MessageTipsData{rj::requireString(j, "type"), rj::requireString(j, "tip"), rj::optStringList(j, "slots")};
}

} // namespace korvella::models
