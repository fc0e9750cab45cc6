// Message record, its wire form and the message page end to end.
#include <gtest/gtest.h>

#include <QtCore/QFile>

#include "data_access_layer/src/models/get_message_result.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/message.h"
#include "tools/testing/log_capture.h"

using namespace korvella;
using namespace korvella::models;

namespace {

// The same id is written as text in base() and wire(), and the three must be changed together.
// Tests derive the expected time from it when a record carries no usable one.
constexpr int64_t kId = 556172869218787328;  // a snowflake of 2024-07-01

// Appends extra as raw members before the closing brace, giving the smallest record that decodes
// plus the field under test. Cases that need content missing or a wrong channel_id write their own
// document.
std::string base(const std::string& extra = "") {
    return R"({"message_id":"556172869218787328","channel_id":"c1","content":"hi")" +
           (extra.empty() ? "" : "," + extra) + "}";
}

struct DecodeCase {
    std::string name;
    std::string json;
    std::function<void(const MessageStruct&)> check;  // null when the decode must fail
    std::string error = {};                           // expected what() part
};

// Besides the defaults, the table fixes which bad values are tolerated and which fail. An unknown
// type or channel type becomes unknown and an unreadable kind of time falls back to the id, but an
// unknown status, send status or time text fails the whole record.
TEST(MessageStruct, DecodeTable) {
    const std::vector<DecodeCase> cases = {
        {"minimal", base(),
         [](const MessageStruct& m) {
             EXPECT_EQ(m.messageId, kId);
             EXPECT_EQ(m.type, MessageType::text);
             EXPECT_EQ(m.author, "");
             EXPECT_EQ(m.communityId, "");
             EXPECT_EQ(m.sendStatus, SendStatus::sent);
             EXPECT_FALSE(m.isEdited);
             EXPECT_EQ(m.flags, 0);
             EXPECT_TRUE(m.messageKeys.empty());
             // One expectation covers all these optionals: it fails as soon as any of them holds a
             // value.
             EXPECT_FALSE(m.attachments || m.reactions || m.referenceId || m.status || m.nonce || m.callData ||
                          m.channelType || m.destructDuration || m.reference);
             // With no time in the record, the time is the one inside the message id.
             EXPECT_EQ(m.time.toMSecsSinceEpoch(), Snowflake::getTime(kId));
         }},
        {"empty time uses the id", base(R"("time":"")"),
         [](const MessageStruct& m) { EXPECT_EQ(m.time.toMSecsSinceEpoch(), Snowflake::getTime(kId)); }},
        {"numeric time uses the id", base(R"("time":12)"),
         [](const MessageStruct& m) { EXPECT_EQ(m.time.toMSecsSinceEpoch(), Snowflake::getTime(kId)); }},
        {"iso time", base(R"("time":"2024-12-01T10:00:00.250Z")"),
         [](const MessageStruct& m) { EXPECT_EQ(m.time.toMSecsSinceEpoch(), 1733047200250LL); }},
        {"bad time", base(R"("time":"yesterday")"), nullptr, "format error in field \"time\""},
        {"type 5 is unknown", base(R"("type":5)"), [](const MessageStruct& m) { EXPECT_EQ(m.type, MessageType::unknown); }},
        {"send status name", base(R"("send_status":"sendingWithoutLoading")"),
         [](const MessageStruct& m) { EXPECT_EQ(m.sendStatus, SendStatus::sendingWithoutLoading); }},
        {"unknown send status", base(R"("send_status":"lost")"), nullptr,
         "`lost` is not one of the supported values: sendingWithoutLoading, sending, sent, failed, incomplete, reset"},
        {"status 2 is deleted", base(R"("status":2)"),
         [](const MessageStruct& m) { EXPECT_EQ(m.status, MessageStatus::deleted); }},
        {"status 1 fails", base(R"("status":1)"), nullptr, "`1` is not one of the supported values: 0, 2"},
        {"reactions in entry order", base(R"("reactions":{"z":{"name":"b"},"a":{"name":"a","count":4}})"),
         [](const MessageStruct& m) {
             // The reactions come as an object and are read in the order of its entries. The key z
             // precedes a, so a map that sorts its keys would swap the two names.
             ASSERT_EQ(m.reactions->size(), 2u);
             EXPECT_EQ((*m.reactions)[0]->name, "b");
             EXPECT_EQ((*m.reactions)[1]->count, 4);
         }},
        {"reaction not an object", base(R"("reactions":{"z":1})"), nullptr, "field \"reactions.z\""},
        {"channel type outside the table", base(R"("channel_type":99)"),
         [](const MessageStruct& m) { EXPECT_EQ(m.channelType, ChannelType::unknown); }},
        {"ids and ttl", base(R"("reference_id":"9007199254740993","nonce":"7","real_last_msg_id":"8","ttl":30)"),
         [](const MessageStruct& m) {
             // 2^53 + 1 survives because the id is a string and is parsed as an integer, with no
             // double in between.
             EXPECT_EQ(m.referenceId, 9007199254740993LL);
             EXPECT_EQ(m.nonce, 7);
             EXPECT_EQ(m.realLastMsgId, 8);
             // The ttl is a plain number of seconds, unlike the ids beside it, which must be
             // strings.
             EXPECT_EQ(m.destructDuration, std::chrono::seconds(30));
         }},
        {"ttl must be an integer", base(R"("ttl":1.5)"), nullptr, "field \"ttl\""},
        {"nonce as a number", base(R"("nonce":7)"), nullptr, "type error in field \"nonce\""},
        {"reference id not a number", base(R"("reference_id":"abc")"), nullptr, "format error in field \"reference_id\""},
        {"missing content", R"({"message_id":"1","channel_id":"c"})", nullptr, "field \"content\""},
        {"numeric channel id", R"({"message_id":"1","channel_id":5,"content":""})", nullptr, "field \"channel_id\""},
        {"attachment element not an object", base(R"("attachments":[1])"), nullptr, "field \"attachments[0]\""},
        {"bad attachment inside", base(R"("attachments":[{"filename":"a","url":"u"}])"), nullptr,
         "field \"attachments[0].size\""},
    };
    for (const auto& c : cases) {
        // Names the failing row in the output, as all rows share the same expectation lines.
        SCOPED_TRACE(c.name);
        Json j = Json::parse(c.json);
        if (c.check) {
            // The reference is good for the length of the check: the record returned by fromJson
            // lives until the end of the full statement.
            c.check(*MessageStruct::fromJson(j));
        } else {
            try {
                MessageStruct::fromJson(j);
                ADD_FAILURE() << "decoded";
            } catch (const RecordDecodeError& e) {
                // The text is searched for, not compared whole, so a row can give just the field
                // path. Paths include the position, such as attachments[0].size.
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            }
        }
    }
}

// Encoding is narrower than decoding: time, pin_id and reactions are read from the wire but not
// written, so a decoded copy of the output lacks them.
TEST(MessageStruct, EncodeWritesOnlyWrittenFieldsAndReadsBack) {
    auto m = MessageStruct::fromJson(Json::parse(base(
        R"("time":"2024-12-01T10:00:00Z","type":13,"author":"u1","pin_id":"p","reactions":{"a":{"name":"a"}},)"
        R"("attachments":[{"filename":"f","url":"u","size":1}],"nonce":"99","status":0,"ttl":60,)"
        R"("cross":{"channel_id":"x"},"reference":{"channel_id":"r"},"deleted_user":["u2"],"channel_type":3)")));
    Json out = m->toJson();
    // The order counts as well as the set. send_status, is_updated, flags, community_id and
    // message_key appear although the input had none of them, because they are written with their
    // defaults.
    const std::vector<std::string> keys = {"message_id", "channel_id", "content", "type", "author", "attachments",
                                           "send_status", "status", "nonce", "is_updated", "flags", "community_id",
                                           "deleted_user", "channel_type", "cross", "message_key", "ttl", "reference"};
    std::vector<std::string> written;
    for (const auto& [k, v] : out.items()) written.push_back(k);
    EXPECT_EQ(written, keys);
    EXPECT_EQ(out["nonce"], "99");
    EXPECT_EQ(out["message_key"], Json::array());

    auto back = MessageStruct::fromJson(out);
    EXPECT_NE(back, m);  // identity: two instances are never equal
    // A second encode gives the same JSON, so what is lost is lost in the first one.
    EXPECT_EQ(back->toJson(), out);
    EXPECT_FALSE(back->reactions);
    EXPECT_FALSE(back->pinId);
    // The time sent was 2024-12-01, but it was not written, so the second decode takes the time
    // from the id, which lies in July.
    EXPECT_EQ(back->time.toMSecsSinceEpoch(), Snowflake::getTime(kId));
}

// The embeds are numbered in the document itself: each keeps only its insert and then its attributes (the
// old ones with the number and id added), a plain operation stays as it came, and the title next to the
// operations is still read.
TEST(MessageStruct, NumberingEmbedsRewritesOnlyTheEmbeds) {
    // The second operation has attributes before insert and a stray x between them, so both the
    // reordering and the dropping of foreign members can be seen.
    Json ops = Json::array({{{"attributes", {{"bold", true}}}, {"insert", "a"}, {"x", 1}},
                            {{"attributes", {{"width", 5}}}, {"x", 2}, {"insert", {{"image", "i"}}}}});
    // Copied before the move below, after which ops can no longer be relied on for the comparison.
    const Json plain = ops[0];
    // Held by value, so the operations do not depend on the object that the call returned.
    const Json delta = addIndexAndIdToMedia(std::move(ops)).operations();
    EXPECT_EQ(delta[0].dump(), plain.dump());
    std::vector<std::string> keys;
    for (auto it = delta[1].begin(); it != delta[1].end(); ++it) keys.push_back(it.key());
    // Insert now comes before attributes and x is gone, while the plain operation above kept its
    // own x and its order.
    EXPECT_EQ(keys, (std::vector<std::string>{"insert", "attributes"}));
    EXPECT_EQ(delta[1]["insert"], Json({{"image", "i"}}));
    EXPECT_EQ(delta[1]["attributes"]["width"], 5);
    // Numbering counts embeds, not operations: this one is second in the list but gets 0.
    EXPECT_EQ(delta[1]["attributes"]["index"], 0);

    Json j = Json::parse(base(R"("type":7)"));
    // The content field is a string that itself holds JSON, so the document is dumped to text
    // before it is put in.
    j["content"] = Json{{"title", "T"}, {"content", Json::array({{{"insert", {{"video", "v"}}}}})}}.dump();
    const auto m = MessageStruct::fromJson(j);
    // An assertion, not an expectation, because the next lines read through the optional.
    ASSERT_TRUE(m->richTextContent);
    EXPECT_EQ(m->richTextContent->title, "T");
    // This embed came without attributes, and the object is created to hold its index.
    EXPECT_EQ(m->richTextContent->content.operations()[0]["attributes"]["index"], 0);
}

TEST(MessageStruct, RichTextIsParsedLeniently) {
    korvella::testing::LogCapture logs;
    // Builds a rich text message from any content. A JSON string goes in as it is, which allows
    // text that is not JSON; anything else is dumped first, as content must be a string.
    auto rich = [](const Json& content) {
        Json j = Json::parse(base(R"("type":7)"));
        j["content"] = content.is_string() ? content.get<std::string>() : content.dump();
        return MessageStruct::fromJson(j);
    };
    // Holds an unknown size, an unknown theme and an embed that already has index 9, none of which
    // may stop the rest from being read. The embeds stand at positions 1, 3 and 4.
    Json doc = {{"title", "T"}, {"size", "huge"}, {"theme", "teal"},
                {"content", Json::array({{{"insert", "a"}}, {{"insert", {{"image", "i"}}}, {"attributes", {{"index", 9}}}},
                                         {{"insert", "b"}}, {{"insert", {{"video", "v"}}}}, {{"insert", {{"image", "j"}}}}})}};
    auto m = rich(doc);
    ASSERT_TRUE(m->richTextContent);
    // The unknown size "huge" falls back to medium, while the unknown theme leaves no title style
    // at all.
    EXPECT_EQ(m->richTextContent->size, RichTextSize::medium);
    EXPECT_EQ(m->richTextContent->titleStyle, std::nullopt);
    const Json& ops = m->richTextContent->content.operations();
    // The index 9 that was sent is overwritten. The embeds at positions 1, 3 and 4 get 0, 1 and 2.
    EXPECT_EQ(ops[1]["attributes"]["index"], 0);
    EXPECT_EQ(ops[3]["attributes"]["index"], 1);
    EXPECT_EQ(ops[4]["attributes"]["index"], 2);
    EXPECT_FALSE(ops[0].contains("attributes"));
    // 36 characters is the length of a UUID in text: 32 digits and 4 dashes.
    EXPECT_EQ(ops[1]["attributes"]["id"].get<std::string>().size(), 36u);
    EXPECT_NE(ops[1]["attributes"]["id"], ops[3]["attributes"]["id"]);

    // Checked before the broken content is decoded, because the capture keeps collecting and would
    // hold the message from then on.
    EXPECT_FALSE(logs.contains("Failed to parse rich text content"));
    // The text has 8 bytes, and its second one already breaks the literal null that a leading n
    // announces, hence byte 2 in the log. The record itself still decodes.
    auto broken = rich(Json("not json"));
    EXPECT_FALSE(broken->richTextContent);
    // Only the kind and length of the sender's text reach the log, never the text.
    EXPECT_TRUE(logs.contains("Failed to parse rich text content (8 bytes) due to invalid JSON at byte 2"));
    EXPECT_FALSE(logs.contains("not json"));
    // Well-formed JSON of the wrong shape is treated the same way: no rich text, and no exception
    // for the caller.
    EXPECT_FALSE(rich(Json::parse(R"({"content":[1]})"))->richTextContent);
}

// Content nested past the parser's bound (the kept reproducers): the record decodes with the rest of its fields,
// its content stays as sent and nothing recursive runs over it.
TEST(MessageStruct, DeepContentIsLeftUndecoded) {
    korvella::testing::LogCapture logs;
    for (const char* file : {"records_rich_text_deep_attributes_10000.bin", "records_call_deep_user_ids_10000.bin"}) {
        SCOPED_TRACE(file);
        QFile in(QStringLiteral(KORVELLA_REPRO_DIR "/") + QLatin1String(file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // The first byte of each file is not part of the JSON and is skipped.
        Json j = Json::parse(bytes.begin() + 1, bytes.end());
        // Call data is built only for a record that has a call member, so adding one gives the
        // call reader a chance at the deep content too.
        j["call"] = {{"started_at", "s"}};
        const auto m = MessageStruct::fromJson(j);
        ASSERT_TRUE(m);
        EXPECT_FALSE(m->richTextContent);
        // Whether call data exists depends on the record's type. Where it does, the user ids must
        // be missing, since they would have come from the content that was not decoded.
        if (m->callData) {
            EXPECT_FALSE(m->callData->userIds);
        }
        // The text itself is kept whole, so a failed parse loses nothing of what was sent.
        EXPECT_EQ(m->content, j["content"].get<std::string>());
        // Copying and encoding both have to cope with such a record, and the copy must encode to
        // the same text.
        const MessageStruct copy = *m;
        EXPECT_EQ(copy.toJson().dump(), m->toJson().dump());
    }
    // The log gives the nesting bound as the reason, and the next check makes sure that none of
    // the content is quoted with it.
    EXPECT_TRUE(logs.contains("due to JSON nested deeper than 256"));
    EXPECT_FALSE(logs.contains("[[[["));
}

TEST(MessageStruct, CallDataFollowsTheContent) {
    // The call member claims camera_on while the content set below says nothing about a camera, so
    // the test can tell which of the two is used.
    Json j = Json::parse(base(R"("type":6,"call":{"started_at":"s","camera_on":true})"));
    j["content"] = R"({"userIds":[1,2],"microphoneOn":true})";
    auto m = MessageStruct::fromJson(j);
    ASSERT_TRUE(m->callData);
    // The ids are numbers in the content and strings in the record.
    EXPECT_EQ(m->callData->userIds, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(m->callData->microphoneOn, true);
    // Device states come from the content, so camera_on in the call member is ignored. The start
    // time comes from the call member.
    EXPECT_EQ(m->callData->cameraOn, std::nullopt);
    EXPECT_EQ(m->callData->startedAt, "s");

    j.erase("call");
    // The content still lists users, but without a call member there is no call data.
    EXPECT_FALSE(MessageStruct::fromJson(j)->callData);

    auto edited = std::make_shared<CallData>();
    edited->endedAt = "e";
    // Merges into the existing call data: fields set in the edit replace the old ones and unset
    // ones are kept. Here just endedAt is set, so the start time and the microphone state remain.
    m->editedCallDataFrom(edited);
    EXPECT_EQ(m->callData->endedAt, "e");
    EXPECT_EQ(m->callData->startedAt, "s");
    EXPECT_EQ(m->callData->microphoneOn, true);
}

TEST(MessageStruct, CopyWithKeepsOrClears) {
    auto m = MessageStruct::fromJson(Json::parse(base(R"("reference_id":"5","flags":8)")));
    // An empty argument list changes nothing, so fields left out mean keep.
    auto same = m->copyWith({});
    EXPECT_EQ(same->referenceId, 5);
    EXPECT_EQ(same->flags, 8);
    // An explicit 0 counts as given, so flags goes from 8 to 0; it is not taken for a field that
    // was left out.
    auto cleared = m->copyWith({.referenceId = kClear, .flags = 0});
    EXPECT_EQ(cleared->referenceId, std::nullopt);
    EXPECT_EQ(cleared->flags, 0);
    // The source message is not touched by the copy.
    EXPECT_EQ(m->referenceId, 5);
}

// Unlike base() this gives just the message id, since the page form needs no channel or content.
Json wire(const std::string& extra) {
    return Json::parse(R"({"message_id":"556172869218787328")" + (extra.empty() ? "" : "," + extra) + "}");
}

TEST(GetMessageResult, DecodeAndConvertTable) {
    auto minimal = GetMessageResult::fromJson(wire(""));
    // A missing channel id reads as the text "0" here, whereas MessageStruct refuses a record
    // without one.
    EXPECT_EQ(minimal.channelId, "0");
    EXPECT_EQ(minimal.content, "");
    EXPECT_EQ(minimal.type, MessageType::text);
    EXPECT_EQ(minimal.time.toMSecsSinceEpoch(), Snowflake::getTime(kId));
    auto data = minimal.toMessageData();
    EXPECT_FALSE(data.author);
    EXPECT_EQ(data.message->author, "");
    EXPECT_TRUE(data.message->messageKeys.empty());
    EXPECT_FALSE(data.reference);

    auto orphan = GetMessageResult::fromJson(wire(R"("reference_id":"77")")).toMessageData();
    // A reference_id without the referenced message is dropped in the conversion, so a message
    // does not point at something the page did not bring.
    EXPECT_FALSE(orphan.message->referenceId);
    EXPECT_FALSE(orphan.message->reference);

    auto reply = GetMessageResult::fromJson(wire(
        R"("author":{"user_id":"u1"},"author_roles":["r1"],"reactions":{"x":{"name":"x"},"a":{"name":"a"}},)"
        R"("reference":{"message_id":"12","channel_id":"c2","community_id":"g2","author":{"user_id":"u2"}})"));
    auto conv = reply.toMessageData();
    EXPECT_EQ(conv.author->userId, "u1");
    EXPECT_EQ(conv.authorRoles, std::vector<std::string>{"r1"});
    // The message keeps just the author's user id; the user record travels beside it in the
    // converted data.
    EXPECT_EQ(conv.message->author, "u1");
    // No reference_id was sent. The value is taken from the message_id inside reference, and the
    // community and channel of that message go into the MessageReference.
    EXPECT_EQ(conv.message->referenceId, 12);
    EXPECT_EQ(conv.message->reference, (MessageReference{"g2", "c2"}));
    ASSERT_TRUE(conv.reference);
    // The referenced message is converted too and comes as a pair, the message first and its
    // author second.
    EXPECT_EQ(conv.reference->first->messageId, 12);
    EXPECT_EQ(conv.reference->second->userId, "u2");
    ASSERT_EQ(conv.message->reactions->size(), 2u);
    // Entry order is kept here as well: x before a.
    EXPECT_EQ((*conv.message->reactions)[0]->name, "x");

    // These results are equal by value, unlike MessageStruct instances, and equal ones must share
    // a hash.
    EXPECT_EQ(GetMessageResult::fromJson(wire("")), GetMessageResult::fromJson(wire("")));
    EXPECT_EQ(GetMessageResult::fromJson(wire("")).hash(), GetMessageResult::fromJson(wire("")).hash());

    // Pairs of a bad member and the field path the error must carry. The path is compared whole,
    // so nested failures have to name both levels, as in reactions.a.
    const std::pair<std::string, std::string> failures[] = {
        {R"("status":1)", "status"},
        {R"("author":"u1")", "author"},
        {R"("reference":{"message_id":"x"})", "reference.message_id"},
        {R"("call":[])", "call"},
        {R"("reactions":{"a":"b"})", "reactions.a"},
    };
    for (const auto& [extra, field] : failures) {
        SCOPED_TRACE(extra);
        try {
            GetMessageResult::fromJson(wire(extra));
            ADD_FAILURE() << "decoded";
        } catch (const RecordDecodeError& e) {
            EXPECT_EQ(e.field(), field);
        }
    }
}

TEST(GetMessageResult, ReferencesAreReadToADepthOfEight) {
    Json j = Json::parse(R"({"message_id":"100"})");
    // Wraps the record 19 times, from 99 down to 81, so 81 is outermost and 100 innermost, well
    // past the limit of 8.
    for (int i = 99; i > 80; --i) j = Json{{"message_id", std::to_string(i)}, {"reference", j}};
    auto r = GetMessageResult::fromJson(j);
    int levels = 0;
    // Follows the references below the outermost record. The levels past the limit are cut off
    // without an error, so the decode succeeds with a shorter chain.
    for (auto* p = r.reference.get(); p; p = p->reference.get()) ++levels;
    EXPECT_EQ(levels, GetMessageResult::kMaxReferenceDepth);
}

// Runs a stored page through decode and conversion as one chain and checks features per message,
// so the expected values are tied to the fixture.
TEST(MessagePage, FiftyMessagesDecodeEndToEnd) {
    QFile file(RECORDS1_FIXTURE_DIR "/message_page.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Json page = Json::parse(file.readAll().toStdString());
    const Json& list = page["data"]["messages"];
    // The totals at the end are counted over these 50 messages.
    ASSERT_EQ(list.size(), 50u);

    korvella::testing::LogCapture logs;
    int rich = 0, calls = 0, files = 0, replies = 0, reacted = 0;
    for (const Json& item : list) {
        auto data = GetMessageResult::fromJson(item).toMessageData();
        const MessageStruct& m = *data.message;
        // Read without a check first, so every message in the fixture must have an author.
        EXPECT_EQ(m.author, data.author->userId);
        if (m.type == MessageType::richText) {
            ++rich;
            ASSERT_TRUE(m.richTextContent);
            // The operation at position 3 is the second embed in each rich text message, hence
            // index 1.
            EXPECT_EQ(m.richTextContent->content.operations()[3]["attributes"]["index"], 1);
        }
        if (m.type == MessageType::call) {
            ++calls;
            // The user ids come from the content and the start time from the call member, so both
            // sources must have been read.
            EXPECT_EQ(m.callData->userIds->front(), "101");
            EXPECT_EQ(m.callData->startedAt, "2024-12-01T10:00:00Z");
        }
        if (m.attachments) {
            ++files;
            EXPECT_EQ((*m.attachments)[0]->width, 100);
            EXPECT_EQ((*m.attachments)[1]->size, 4096);
        }
        if (data.reference) {
            ++replies;
            // The id on the message and the one on the converted reference must agree, since both
            // come from the same nested record.
            EXPECT_EQ(m.referenceId, data.reference->first->messageId);
        }
        if (m.reactions) {
            ++reacted;
            EXPECT_EQ((*m.reactions)[2]->name, "ok");
        }
        EXPECT_EQ(m.nonce, parseInt64Strict(item["nonce"].get<std::string>(), "nonce"));
    }
    // The checks in the loop run only when a feature is present, so a decoder that dropped it
    // would pass them unnoticed. These totals catch that.
    EXPECT_EQ(rich, 10);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(files, 10);
    EXPECT_EQ(replies, 8);
    EXPECT_EQ(reacted, 13);
    // Rich text that fails to parse leaves a log line instead of an error, so an empty log shows
    // that no content was given up on the way.
    EXPECT_TRUE(logs.lines().empty());
}

}  // namespace
