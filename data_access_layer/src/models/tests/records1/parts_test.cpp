// Attachments, media properties and the parts of a message.
#include <gtest/gtest.h>

#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/components.h"
#include "data_access_layer/src/models/message_parts.h"

using namespace korvella;
using namespace korvella::models;

namespace {

// Decoding ignores the "id" in the JSON and makes a new 16-character one per call, so two decodes
// of the same text give different ids. The id is not written back either, so it cannot be used to
// match an attachment across a round trip.
TEST(AttachmentStruct, ServiceAndLocalForms) {
    Json j = Json::parse(R"({"id":"ignored","filename":"a.png","url":"u","size":2048.9,"width":0,"content_type":"image/png"})");
    auto a = AttachmentStruct::fromJson(j);
    auto b = AttachmentStruct::fromJson(j);
    // The fractional size 2048.9 is cut to 2048. A width of 0 and a missing height are both
    // replaced by 100, so callers do not get a zero dimension from this input.
    EXPECT_EQ(a->size, 2048);
    EXPECT_EQ(a->width, 100);
    EXPECT_EQ(a->height, 100);
    EXPECT_EQ(a->id.size(), 16u);
    EXPECT_NE(a->id, "ignored");
    EXPECT_NE(a->id, b->id);
    // Comparing the dumped text fixes the key order as well as the values: width and height come
    // after content_type whatever their place in the input.
    EXPECT_EQ(a->toJson().dump(),
              R"({"filename":"a.png","url":"u","size":2048,"content_type":"image/png","width":100,"height":100})");

    // A null QString counts as having no path, so its key is left out instead of being written as
    // an empty string.
    a->localFile = QString();
    a->localThumbnail = QString("/tmp/t.jpg");
    Json local = a->toJsonIncludingLocalPath();
    EXPECT_FALSE(local.contains("local_file"));
    EXPECT_EQ(local["local_thumbnail"], "/tmp/t.jpg");
    // A local path of the wrong type is dropped quietly. The service fields tested below throw
    // instead.
    local["local_file"] = 5;
    auto back = AttachmentStruct::fromJsonIncludingLocalPath(local);
    EXPECT_FALSE(back->localFile);
    EXPECT_EQ(back->localThumbnail, QString("/tmp/t.jpg"));

    // One fault per input: a fractional width, no url, a size given as text, and a numeric
    // blur_hash. Note the contrast with size above, where a fraction is truncated and accepted.
    for (const char* bad : {R"({"filename":"a","url":"u","size":1,"width":1.5})", R"({"filename":"a","size":1})",
                            R"({"filename":"a","url":"u","size":"1"})", R"({"filename":"a","url":"u","size":1,"blur_hash":3})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(AttachmentStruct::fromJson(Json::parse(bad)), RecordDecodeError);
    }
}

TEST(MediaProperties, DefaultsAndRoundTrip) {
    // An empty object gives 64 and 10, and an explicit null for user_limit gives the same 10 as a
    // missing key.
    EXPECT_EQ(MediaProperties::fromJson(Json::object()), (MediaProperties{64, 10}));
    EXPECT_EQ(MediaProperties::fromJson(Json::parse(R"({"user_limit":null})")).userLimit, 10);
    MediaProperties m{128, 3};
    EXPECT_EQ(MediaProperties::fromJson(m.toJson()), m);
    EXPECT_EQ(MediaProperties::fromJson(m.toJson()).hash(), m.hash());
}

TEST(Components, DefaultsAndFallbacks) {
    Components empty = Components::fromJson(Json::object());
    EXPECT_FALSE(empty.disable);
    EXPECT_EQ(empty.postType, PostAttachmentType::image);
    EXPECT_EQ(empty.style, ButtonBgStyleEnum::primary);
    EXPECT_EQ(empty.type, NotificationTypeEnum::button);
    // Defaults are written out in full, with enums in two forms: post_type as a name, style and
    // type as numbers (0 for primary, 2 for button). The users key does not appear while there are
    // none.
    EXPECT_EQ(empty.toJson().dump(),
              R"({"disable":false,"event_id":0,"post_type":"image","style":0,"type":2,"components":[]})");

    // Unrecognised enum values do not fail the decode: "poll" and style 9 both become unknown.
    // They are written as "unknown" and 255, which read back as unknown, so the round trip still
    // compares equal although the original values are lost.
    Components c = Components::fromJson(Json::parse(
        R"({"post_type":"poll","style":9,"type":1,"components":[{"label":"ok","post_type":"richText"}],"users":[{"user_id":"7"}]})"));
    EXPECT_EQ(c.postType, PostAttachmentType::unknown);
    EXPECT_EQ(c.style, ButtonBgStyleEnum::unknown);
    EXPECT_EQ(c.components.at(0).postType, PostAttachmentType::richText);
    Json out = c.toJson();
    EXPECT_EQ(out["post_type"], "unknown");
    EXPECT_EQ(out["style"], 255);
    EXPECT_EQ(Components::fromJson(out), c);
    // Leniency stops at enum values. A list element that is not an object fails the whole record.
    EXPECT_THROW(Components::fromJson(Json::parse(R"({"components":[1]})")), RecordDecodeError);
    EXPECT_THROW(Components::fromJson(Json::parse(R"({"users":[1]})")), RecordDecodeError);
}

TEST(MessageParts, ReactionsAndCallDataAreIdentityRecords) {
    // The count is read but not written: 5 goes in and the dump below has no count key. A missing
    // count reads as 1, so a decoded copy of the output would not keep the 5.
    auto r = ReactionStruct::fromJson(Json::parse(R"({"name":"x","count":5})"));
    EXPECT_FALSE(r->me);
    EXPECT_EQ(r->avatar, "");
    EXPECT_EQ(ReactionStruct::fromJson(Json::parse(R"({"name":"x"})"))->count, 1);
    EXPECT_EQ(r->toJson().dump(), R"({"name":"x","me":false,"avatar":""})");
    EXPECT_THROW(ReactionStruct::fromJson(Json::object()), RecordDecodeError);

    auto call = CallData::fromJson(Json::parse(R"({"ended_at":"e","user_ids":["1"]})"));
    EXPECT_EQ(call->toJson().dump(), R"({"ended_at":"e","user_ids":["1"]})");
    // kClear empties an optional field. Leaving the field out of the braces means "keep the
    // current value", so the two cases need different spellings.
    EXPECT_EQ(call->copyWith({.userIds = kClear})->userIds, std::nullopt);
    EXPECT_THROW(CallData::fromJson(Json::parse(R"({"user_ids":[1]})")), RecordDecodeError);
}

TEST(MessageParts, ValueRecordsRoundTrip) {
    // Both ids are written as empty strings even when the input had neither, while the remaining
    // fields are left out when unset.
    Cross cross = Cross::fromJson(Json::object());
    EXPECT_EQ(cross.toJson().dump(), R"({"channel_id":"","message_id":""})");
    Cross full{"c", "m", "n", std::nullopt, "cn", "ci"};
    EXPECT_EQ(Cross::fromJson(full.toJson()), full);
    EXPECT_FALSE(full.toJson().contains("community_id"));

    MessageReference ref{"g", std::nullopt};
    EXPECT_EQ(MessageReference::fromJson(ref.toJson()), ref);

    UserOperationStruct op = UserOperationStruct::fromJson(Json::parse(R"({"key":"k","count":2.7})"));
    EXPECT_EQ(op.count, 2);
    EXPECT_EQ(UserOperationStruct::fromJson(op.toJson()), op);

    CheckInStruct check{"t", std::nullopt, "d", "go", std::nullopt, "m1"};
    EXPECT_EQ(CheckInStruct::fromJson(check.toJson()), check);
    EXPECT_EQ(CheckInStruct::fromJson(check.toJson()).hash(), check.hash());
    EXPECT_EQ(check.copyWith({.title = kClear}).title, std::nullopt);

    // An insert may be plain text or an object, and both kinds must survive the round trip. The
    // JSON key "theme" fills titleStyle.
    RichTextContent rich = RichTextContent::fromJson(Json::parse(
        R"({"content":[{"insert":"a"},{"insert":{"image":"i"}}],"title":"T","size":"medium","theme":"pink"})"));
    EXPECT_EQ(RichTextContent::fromJson(rich.toJson()), rich);
    EXPECT_EQ(rich.titleStyle, RichTextTitleStyle::pink);
    // The two style fields differ on unknown names: the theme "teal" reads as no style, but the
    // size "big" is a decode error.
    EXPECT_EQ(RichTextContent::fromJson(Json::parse(R"({"content":[],"theme":"teal"})")).titleStyle, std::nullopt);
    EXPECT_THROW(RichTextContent::fromJson(Json::parse(R"({"content":[],"size":"big"})")), RecordDecodeError);
    EXPECT_THROW(RichTextContent::fromJson(Json::parse(R"({"content":"x"})")), RecordDecodeError);
    // An empty title adds nothing, so the content is still empty. A title with text makes it
    // non-empty even without any inserts.
    EXPECT_TRUE(RichTextContent::fromJson(Json::parse(R"({"content":[],"title":""})")).isEmpty());
    EXPECT_FALSE(RichTextContent::fromJson(Json::parse(R"({"content":[],"title":"t"})")).isEmpty());

    auto tips = MessageTipsData::fromJson(Json::parse(R"({"type":"t","tip":"x","slots":["a"]})"));
    EXPECT_EQ(tips.slotTexts, std::vector<std::string>{"a"});
    EXPECT_THROW(MessageTipsData::fromJson(Json::parse(R"({"type":"t","tip":"x","slots":[1]})")), RecordDecodeError);
}

TEST(MessageEnums, Tables) {
    // The range check has to come before any narrowing: cut to eight bits, 256 would turn into 0
    // and -1 into 255.
    for (int code : {5, -1, 256, 255}) EXPECT_EQ(messageTypeFromValue(code), MessageType::unknown) << code;
    EXPECT_EQ(messageTypeFromValue(17), MessageType::selfDestructDurationChanged);
    EXPECT_FALSE(replyable(MessageType::audio));
    EXPECT_TRUE(replyable(MessageType::files));
    EXPECT_TRUE(isGroupOperate(MessageType::groupIcon));
    EXPECT_FALSE(isGroupOperate(MessageType::text));
    EXPECT_EQ(toString(SendStatus::reset), "SendStatus.reset");
    // The code for deleted is 2 while the enumerator's own value is 1, so a cast cannot replace
    // messageStatusCode.
    EXPECT_EQ(messageStatusCode(MessageStatus::deleted), 2);
    EXPECT_EQ(static_cast<int>(MessageStatus::deleted), 1);
}

}  // namespace
