/*
 * Checks how a ChannelMessage protobuf becomes the app's message record through toMessageStruct,
 * and tests its two parts, toAttachmentStructs and toCallData, by direct calls. Cases that depend
 * on whether a field was sent start from raw wire bytes, so a field sent as zero stays distinct
 * from one left out; others are built with setters and serialized. Both kinds share one table, are
 * parsed by the same helper and end in a lambda that judges the record. The remaining tests
 * convert messages built in memory and cover full content, local ids, broken components and call
 * times.
 */
#include <gtest/gtest.h>

#include <QtCore/QUuid>

#include <functional>
#include <string>

#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/src/providers/online_handler/channel_message_ext.h"
#include "data_access_layer/src/models/identifiers.h"
#include "tools/testing/log_capture.h"

namespace bl = korvella::bl;
namespace models = korvella::models;
using channel_message::ChannelMessage;

namespace {

// Taking unsigned char lets values such as 0x90 stand in the braces where plain char is signed and
// would reject them as narrowing. The iterator range keeps 0x00 bytes, which a C string would end
// at.
std::string bytes(std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); }

// A failed parse is recorded but does not stop the helper: whatever was parsed still gets
// converted, so the caller has to check the returned pointer itself.
models::MessagePtr convert(const std::string& wire) {
  ChannelMessage m;
  EXPECT_TRUE(m.ParseFromString(wire));
  return bl::toMessageStruct(m);
}

// Sets the same ids 7 and 9 that the raw byte cases carry, so the table loop can check them for
// every case. The callback runs afterwards and must leave them alone.
std::string encode(const std::function<void(ChannelMessage&)>& fill) {
  ChannelMessage m;
  m.set_message_id(7);
  m.set_channel_id(9);
  fill(m);
  return m.SerializeAsString();
}

struct Case {
  const char* name;
  std::string wire;
  std::function<void(const models::MessageStruct&)> check;
};

}  // namespace

TEST(ChannelMessageConversion, FieldsFollowPresence) {
  // message_id 7, channel_id 9 as field 1 and 2, then the field under test.
  const std::string head = bytes({0x08, 0x07, 0x10, 0x09});
  // Each tag byte is the field number times 8 plus the wire type. 0x38 is 56, so field 7 as a
  // varint; 0x90 0x01 decodes to 144, so field 18; 0x42 is 66, so field 8 with a length; 0x50 is
  // 80, so field 10. In 0x42 0x02 0x08 0x00 the two-byte submessage holds its own field 1 set to
  // 0.
  const Case cases[] = {
      {"nonce absent", head, [](const auto& r) { EXPECT_FALSE(r.nonce); }},
      {"nonce present as 0", head + bytes({0x38, 0x00}), [](const auto& r) { EXPECT_EQ(r.nonce, 0); }},
      {"ttl absent", head, [](const auto& r) { EXPECT_FALSE(r.destructDuration); }},
      {"ttl present as 0", head + bytes({0x90, 0x01, 0x00}),
       [](const auto& r) { EXPECT_EQ(r.destructDuration, korvella::Duration(0)); }},
      {"ttl 30", head + bytes({0x90, 0x01, 0x1e}),
       [](const auto& r) { EXPECT_EQ(r.destructDuration, std::chrono::seconds(30)); }},
      {"reference without message id", head + bytes({0x42, 0x00}),
       [](const auto& r) {
         // Length 0 still makes the submessage present: the reference exists with both ids
         // defaulted to "0", while the message id inside it was not sent and stays unset.
         EXPECT_FALSE(r.referenceId);
         ASSERT_TRUE(r.reference);
         EXPECT_EQ(r.reference->channelId, "0");
         EXPECT_EQ(r.reference->communityId, "0");
       }},
      {"reference with message id 0", head + bytes({0x42, 0x02, 0x08, 0x00}),
       [](const auto& r) { EXPECT_EQ(r.referenceId, 0); }},
      {"no reference", head,
       [](const auto& r) {
         EXPECT_FALSE(r.referenceId);
         EXPECT_FALSE(r.reference);
       }},
      {"no author", head, [](const auto& r) { EXPECT_EQ(r.author, "0"); }},
      {"community 0", head + bytes({0x50, 0x00}), [](const auto& r) { EXPECT_EQ(r.communityId, ""); }},
      {"no call", head,
       [](const auto& r) {
         // The record carries a callData object even when the message has no call, so the absence
         // of a call shows in the unset times and not in the pointer.
         ASSERT_TRUE(r.callData);
         EXPECT_FALSE(r.callData->startedAt);
         EXPECT_FALSE(r.callData->endedAt);
       }},
      {"unknown type and channel type", encode([](auto& m) {
         // Numbers without a matching enum value must end as unknown instead of being cast through
         // or failing the conversion.
         m.set_type(5);
         m.set_channel_type(99);
       }),
       [](const auto& r) {
         EXPECT_EQ(r.type, models::MessageType::unknown);
         EXPECT_EQ(r.channelType, models::ChannelType::unknown);
       }},
      {"cross with a zero message id", encode([](auto& m) {
         // The message id is left out and reads as 0. A cross needs both ids to be non-zero; a
         // channel id and a name do not suffice.
         m.mutable_cross()->set_channel_id(4);
         m.mutable_cross()->set_channel_name("news");
       }),
       [](const auto& r) { EXPECT_FALSE(r.cross); }},
      {"cross with a zero channel id", encode([](auto& m) { m.mutable_cross()->set_message_id(4); }),
       [](const auto& r) { EXPECT_FALSE(r.cross); }},
      {"components not a list", encode([](auto& m) { m.set_components(R"({"type":0})"); }),
       [](const auto& r) { EXPECT_EQ(r.components, std::vector<models::Components>{}); }},
      {"components not objects", encode([](auto& m) { m.set_components("[1]"); }),
       [](const auto& r) { EXPECT_EQ(r.components, std::vector<models::Components>{}); }},
      {"components not JSON", encode([](auto& m) { m.set_components("[{"); }),
       [](const auto& r) { EXPECT_EQ(r.components, std::vector<models::Components>{}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto record = convert(c.wire);
    // A null record ends the whole test here, whereas an ASSERT inside a case's lambda returns
    // from that lambda alone and the loop goes on with the next case.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->messageId, 7);
    EXPECT_EQ(record->channelId, "9");
    c.check(*record);
  }
}

TEST(ChannelMessageConversion, AFullMessageBecomesItsRecord) {
  // The bits above the low 22 hold milliseconds since the id epoch, so this id must give a time of
  // kEpochMs + 86'400'000; the 5 in the low bits must not affect it. The cast comes before the
  // shift because the result does not fit in 32 bits.
  const int64_t id = (int64_t(86'400'000) << 22) | 5;  // one day after the id epoch
  ChannelMessage m;
  m.set_message_id(id);
  // A negative id shows that ids are printed as signed numbers: the record must hold "-2", not a
  // large unsigned value.
  m.set_channel_id(-2);
  m.set_content("hello");
  m.set_type(13);
  m.mutable_author()->set_user_id(4000000000123);
  m.mutable_author()->set_nickname("not kept here");
  m.set_nonce(77);
  m.mutable_reference()->set_message_id(id - 1);
  m.mutable_reference()->set_channel_id(12);
  m.mutable_reference()->set_community_id(13);
  m.set_flags(3);
  m.set_community_id(13);
  m.mutable_call()->set_started_at(1700000000000);
  m.set_components(R"([{"type":0,"label":"Open"}])");
  m.set_channel_type(14);
  auto* cross = m.mutable_cross();
  cross->set_message_id(21);
  cross->set_channel_id(22);
  cross->set_channel_name("origin");
  cross->set_community_icon("icon.png");
  auto* a = m.add_attachments();
  a->set_id(99);
  a->set_filename("a.png");
  a->set_url("https://files/a.png");
  a->set_content_type("image/png");
  a->set_size(4096);
  a->set_width(640);
  a->set_height(480);
  a->set_duration_secs(1.5);
  a->set_blur_hash("LKO2?U");
  // A second attachment with nothing but a name shows what unsent fields become: width and
  // duration read as 0, not as unset.
  m.add_attachments()->set_filename("b.txt");

  const auto r = bl::toMessageStruct(m);
  EXPECT_EQ(r->messageId, id);
  EXPECT_EQ(r->channelId, "-2");
  EXPECT_EQ(r->content, "hello");
  EXPECT_EQ(r->time.toMSecsSinceEpoch(), models::Snowflake::kEpochMs + 86'400'000);
  EXPECT_EQ(r->type, models::MessageType::files);
  EXPECT_EQ(r->author, "4000000000123");
  EXPECT_EQ(r->nonce, 77);
  EXPECT_EQ(r->referenceId, id - 1);
  // The community id comes first in this struct and the channel id second, the reverse of the
  // order in which they were set above.
  EXPECT_EQ(r->reference, (models::MessageReference{"13", "12"}));
  EXPECT_EQ(r->flags, 3);
  EXPECT_EQ(r->communityId, "13");
  EXPECT_EQ(r->callData->startedAt, "1700000000000");
  EXPECT_FALSE(r->callData->endedAt);
  ASSERT_EQ(r->components->size(), 1u);
  EXPECT_EQ((*r->components)[0].label, "Open");
  EXPECT_EQ(r->channelType, models::ChannelType::crypto);
  ASSERT_TRUE(r->cross);
  EXPECT_EQ(r->cross->messageId, "21");
  EXPECT_EQ(r->cross->channelId, "22");
  // An unsent community id inside a cross becomes "0", while the message's own community id of 0
  // becomes an empty string in the table above.
  EXPECT_EQ(r->cross->communityId, "0");
  EXPECT_EQ(r->cross->channelName, "origin");
  EXPECT_EQ(r->cross->communityName, "");
  EXPECT_EQ(r->cross->communityIcon, "icon.png");
  EXPECT_FALSE(r->destructDuration);
  EXPECT_EQ(r->sendStatus, models::SendStatus::sent);
  EXPECT_FALSE(r->isEdited);
  EXPECT_FALSE(r->retractId);
  EXPECT_FALSE(r->reactions);

  ASSERT_EQ(r->attachments->size(), 2u);
  const auto& first = *(*r->attachments)[0];
  EXPECT_EQ(first.filename, "a.png");
  // The wire url lands in uploadedFilename.
  EXPECT_EQ(first.uploadedFilename, "https://files/a.png");
  EXPECT_EQ(first.contentType, "image/png");
  EXPECT_EQ(first.size, 4096);
  EXPECT_EQ(first.width, 640);
  EXPECT_EQ(first.height, 480);
  EXPECT_EQ(first.durationSecs, 1.5);
  EXPECT_EQ(first.blurHash, "LKO2?U");
  EXPECT_EQ(first.thumbnail, "");
  // The wire id 99 is dropped in favour of a locally made one.
  EXPECT_NE(first.id, "99");
  EXPECT_FALSE(first.localFile);
  EXPECT_FALSE(first.thumbnailSize);
  const auto& second = *(*r->attachments)[1];
  EXPECT_EQ(second.filename, "b.txt");
  EXPECT_EQ(second.width, 0);
  EXPECT_EQ(second.durationSecs, 0.0);
}

// Converting the same message twice yields different random (version 4) UUIDs, so attachment ids
// cannot be used to tell whether two conversions came from one message.
TEST(ChannelMessageConversion, EachConversionGivesAnAttachmentANewLocalId) {
  ChannelMessage m;
  m.add_attachments()->set_filename("same.png");
  const auto once = bl::toAttachmentStructs(m);
  const auto twice = bl::toAttachmentStructs(m);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_NE(once[0]->id, twice[0]->id);
  EXPECT_EQ(QUuid::fromString(QString::fromStdString(once[0]->id)).version(), QUuid::Random);
}

// Unreadable components cost the message nothing but its components: the list is present and
// empty, the content survives, and the warning names the message id so the source can be found.
TEST(ChannelMessageConversion, BadComponentsKeepTheMessageAndWarn) {
  korvella::testing::LogCapture logs;
  ChannelMessage m;
  m.set_message_id(5);
  m.set_content("still here");
  m.set_components("not json");
  const auto r = bl::toMessageStruct(m);
  EXPECT_EQ(r->content, "still here");
  EXPECT_TRUE(r->components && r->components->empty());
  EXPECT_TRUE(logs.contains("components of message 5 are not a list of component objects"));
}

// Zero and negative times count as not set; positive ones become decimal strings, 10 giving "10".
// Fields that the wire call does not supply here, such as userIds, stay unset.
TEST(ChannelMessageConversion, CallTimesOnlyWhenPositive) {
  channel_message::ChannelMessage_Call call;
  call.set_started_at(0);
  call.set_ended_at(-5);
  auto data = bl::toCallData(call);
  EXPECT_FALSE(data->startedAt);
  EXPECT_FALSE(data->endedAt);
  call.set_started_at(10);
  call.set_ended_at(20);
  data = bl::toCallData(call);
  EXPECT_EQ(data->startedAt, "10");
  EXPECT_EQ(data->endedAt, "20");
  EXPECT_FALSE(data->userIds);
  EXPECT_FALSE(data->microphoneOn);
}
