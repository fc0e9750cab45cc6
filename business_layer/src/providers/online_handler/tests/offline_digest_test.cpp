/*
 * Decodes an offline digest in two stages and checks what survives each. decodePullOffline() opens
 * the outer message, whose entities, mentions and descriptions are still serialized bytes. Each of
 * those then goes through its own decoder, while read states are JSON text parsed by
 * readStateOfDigest(). The tests build their input with the same generated protobuf classes, or by
 * hand where the exact bytes matter.
 */
#include <gtest/gtest.h>

#include "business_layer/src/providers/online_handler/offline_digest.h"

namespace bl = korvella::bl;
namespace models = korvella::models;

// An unset number reads as zero in protobuf, so pull_time cannot tell absence from 0;
// has_not_pull_threshold() can, and must be false here.
TEST(OfflineDigest, AnEmptyDigestHasEmptyMapsAndZeroNumbers) {
  const auto digest = bl::decodePullOffline("");
  EXPECT_TRUE(digest.description().empty());
  EXPECT_TRUE(digest.channel_data().empty());
  EXPECT_TRUE(digest.channel_read_list_v2().empty());
  EXPECT_EQ(digest.pull_time(), 0);
  EXPECT_EQ(digest.not_pull_threshold(), 0);
  EXPECT_FALSE(digest.has_not_pull_threshold());
}

TEST(OfflineDigest, RecordsAreDecodedOneByOne) {
  message::MessageInfo newest;
  newest.set_m_type(message::Recall);
  newest.set_message_id(30);
  newest.set_user_id(4);
  newest.set_id(3);
  message::MessageInfo older;
  older.set_m_type(message::MessageType(42));  // a kind this client does not know keeps its number
  older.set_message_id(20);
  older.add_mentions(8);

  message::MessageDescription latest;
  latest.set_user_id(4);
  latest.set_content("hi");
  latest.set_message_id(30);
  latest.set_content_type(13);
  latest.add_attachments()->set_filename("f.bin");
  // Set to zero on purpose: the field tracks presence, so has_ttl() must still be true after the
  // round trip.
  latest.set_ttl(0);

  message::PullOffline digest;
  digest.set_pull_time(1700000000);
  digest.set_not_pull_threshold(200);
  // The key is negative so that the sign is shown to survive in all three maps.
  auto& data = (*digest.mutable_channel_data())[-77];
  data.add_entity(newest.SerializeAsString());
  data.add_entity(older.SerializeAsString());
  data.add_mention(older.SerializeAsString());
  (*digest.mutable_description())[-77] = latest.SerializeAsString();
  (*digest.mutable_channel_read_list_v2())[-77] = R"({"last_message_id":"9007199254740993","count":3,"id":"-77"})";

  const auto decoded = bl::decodePullOffline(digest.SerializeAsString());
  EXPECT_EQ(decoded.pull_time(), 1700000000);
  EXPECT_EQ(decoded.not_pull_threshold(), 200);
  const auto& records = decoded.channel_data().at(-77);
  // Fatal on a mismatch, because the records are read by index below.
  ASSERT_EQ(records.entity_size(), 2);
  EXPECT_TRUE(records.no_entity().empty());

  const auto first = bl::decodeMessageInfo(records.entity(0));
  EXPECT_EQ(first.m_type(), message::Recall);
  EXPECT_EQ(first.message_id(), 30);
  EXPECT_EQ(first.id(), 3);
  const auto second = bl::decodeMessageInfo(records.entity(1));
  EXPECT_EQ(int(second.m_type()), 42);
  EXPECT_EQ(second.mentions(0), 8);
  EXPECT_EQ(bl::decodeMessageInfo(records.mention(0)).message_id(), 20);

  const auto description = bl::decodeMessageDescription(decoded.description().at(-77));
  EXPECT_EQ(description.content(), "hi");
  EXPECT_EQ(description.content_type(), 13);
  EXPECT_EQ(description.attachments(0).filename(), "f.bin");
  EXPECT_TRUE(description.has_ttl());
  EXPECT_EQ(description.ttl(), 0);

  // The id arrives as a string and is 2^53 + 1; parsed through a double it would end in 992
  // instead of 993.
  const auto state = bl::readStateOfDigest(decoded.channel_read_list_v2().at(-77));
  EXPECT_EQ(state.lastMessageId, 9007199254740993);  // beyond a double's exact range
  EXPECT_EQ(state.count, 3);
  EXPECT_EQ(state.id, "-77");
}

TEST(OfflineDigest, ARecordKindIsThePayloadsOwn) {
  // 2 is Recall among the digest's kinds; the stored message kind 2 is a friend message.
  message::MessageInfo info;
  // The record is written by hand, so the kind number comes from the wire and not from the enum it
  // is compared with.
  ASSERT_TRUE(info.ParseFromString(std::string("\x08\x02", 2)));
  EXPECT_EQ(info.m_type(), message::Recall);
  EXPECT_TRUE(message::MessageType_IsValid(8));
  EXPECT_EQ(message::MessageType_Name(message::Delete_user), "Delete_user");
}

// The two formats fail with different exceptions: std::runtime_error for malformed protobuf,
// RecordDecodeError for read states. A read state without last_message_id is refused, but one
// without an id is accepted and leaves the id empty.
TEST(OfflineDigest, BadInputIsRefused) {
  EXPECT_THROW(bl::decodeMessageInfo("\x0a\x05"), std::runtime_error);  // a field longer than the bytes
  EXPECT_THROW(bl::decodePullOffline("\xff"), std::runtime_error);
  EXPECT_THROW(bl::readStateOfDigest(R"({"count":1})"), korvella::RecordDecodeError);
  EXPECT_THROW(bl::readStateOfDigest("{"), korvella::RecordDecodeError);
  const auto noId = bl::readStateOfDigest(R"({"last_message_id":"5","count":0})");
  EXPECT_EQ(noId.id, "");
}
