// The stored bytes of every record and enumeration the boxes hold.
#include <gtest/gtest.h>

#include <QtCore/QTimeZone>

#include <functional>

#include "boxes/src/box_adapters.h"

namespace korvella::boxes {
namespace {

std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: a byte of 0x80 or more in a signed char would give a negative
  // index.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Spaces are only for the reader of a fixture, so "0b 0d" gives two bytes. A single digit left at
// the end is ignored.
std::string unhex(std::string text) {
  std::erase(text, ' ');
  std::string out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
  return out;
}

std::string encode(const BoxValue& v) {
  BinaryWriter w;
  w.write(v);
  return w.take();
}

BoxValue decode(const std::string& bytes) {
  BinaryReader r(bytes);
  BoxValue v = r.read();
  // Bytes left over mean that the reader and the fixture disagree on the length, even if the value
  // looks right.
  EXPECT_EQ(r.remaining(), 0u);
  return v;
}

class BoxLayoutTest : public ::testing::Test {
 protected:
  // Values of record types can be neither written nor read before their adapters are registered,
  // so this runs ahead of the first test.
  static void SetUpTestSuite() { ensureBoxAdapters(); }
};

// Tag 0b = adapter value, then the type id, then the record: field count, (index, tagged value)...
// Tags: 00 null, 01 int, 04 text, 05 big integer, 06 time point, 07 duration, 08 list, 09 set.
struct Fixture {
  const char* name;
  BoxValue value;
  const char* bytes;
};

// Each fixture is checked in both directions, since a writer and reader changed together would
// still agree with each other while no longer reading files already on disk.
TEST_F(BoxLayoutTest, RecordsAreStoredAsTheFixturesShow) {
  const QDateTime end = QDateTime::fromMSecsSinceEpoch(1000, QTimeZone::utc());
  // Numbers take eight bytes and lengths four, lowest byte first. In PendingDestructRead, 02
  // announces two fields: index 00 is a text of length 1, "c" (63), and index 01 is a duration,
  // where 40420f is 0x0f4240, or 1,000,000 microseconds for one second. The end time of 1000 ms
  // appears as e803. Enumerations have a single byte after the type id instead of a record, and
  // Uri has a bare text.
  const std::vector<Fixture> fixtures = {
      {"ReadStateStruct", BoxValue::of(ReadStateStruct{5, 2, "c", std::nullopt, 7, {9}}),
       "0b 0d 06 00 05 0500000000000000 01 01 0200000000000000 02 04 01000000 63 03 00 "
       "04 05 0700000000000000 06 09 01000000 05 0900000000000000"},
      {"LastMessageState", BoxValue::of(LastMessageState{3, "hi", "u", 1}),
       "0b 1c 04 00 05 0300000000000000 01 04 02000000 6869 02 04 01000000 75 03 01 0100000000000000"},
      {"PendingDestructRead", BoxValue::of(PendingDestructRead{"c", std::chrono::seconds(1)}),
       "0b 1d 02 00 04 01000000 63 01 07 40420f0000000000"},
      {"UserRemarkStruct", BoxValue::of(UserRemarkStruct{"u", "r", std::nullopt}),
       "0b 19 03 00 04 01000000 75 01 04 01000000 72 02 00"},
      {"SearchKeyModel", BoxValue::of(SearchKeyModel{{"k"}}), "0b 1a 01 00 08 01000000 04 01000000 6b"},
      {"SimpleCommand", BoxValue::of(models::SimpleCommand{"c", "a"}), "0b 18 02 00 04 01000000 63 01 04 01000000 61"},
      {"Content", BoxValue::of(models::Content{std::string("x")}), "0b 14 01 01 04 01000000 78"},
      {"MediaProperties", BoxValue::of(models::MediaProperties{64, 10}),
       "0b 17 02 00 01 4000000000000000 01 01 0a00000000000000"},
      {"MutePrefs", BoxValue::of(models::MutePrefs{std::nullopt, end}), "0b 12 02 00 00 01 06 e803000000000000"},
      {"Uri", BoxValue::of(QUrl("https://a.b/c")), "0b df 04 0d000000 68747470733a2f2f612e622f63"},
      {"WebPageMetaData",
       BoxValue::of(WebPageMetaData{std::string("t"), std::nullopt, std::nullopt, QUrl("http://x"), std::nullopt,
                                    std::nullopt}),
       "0b 08 06 00 04 01000000 74 01 00 02 00 03 0b df 04 08000000 687474703a2f2f78 04 00 05 00"},
      {"ChannelType.category", BoxValue::of(models::ChannelType::category), "0b 04 7f"},
      {"ChannelType.event", BoxValue::of(models::ChannelType::event), "0b 04 0f"},
      {"Gender.male", BoxValue::of(models::Gender::male), "0b 06 02"},
      {"NotificationSettingType.overwrite", BoxValue::of(models::NotificationSettingType::overwrite), "0b 0c 03"},
      {"CommunityRoleType.bot", BoxValue::of(models::CommunityRoleType::bot), "0b 11 04"},
  };
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.name);
    // Compared as hex so that a failure prints readable bytes.
    EXPECT_EQ(hex(encode(f.value)), hex(unhex(f.bytes)));
    EXPECT_EQ(decode(unhex(f.bytes)), f.value);
  }
}

// The ids are decimal here and hex in the fixtures: 223 is the df of Uri, and 13 the 0d of
// ReadStateStruct. Registering a second time throws, unlike ensureBoxAdapters(). Two instances of
// one adapter are equal, and the hash comes from the type id.
TEST_F(BoxLayoutTest, AdapterIdsAreRegisteredInTheirFixedOrder) {
  EXPECT_EQ(AdapterRegistry::registeredIds(),
            (std::vector<uint8_t>{4, 6, 12, 20, 8, 223, 13, 17, 18, 23, 24, 26, 25, 28, 29}));
  EXPECT_THROW(registerBoxAdapters(), std::logic_error);
  EXPECT_TRUE(ReadStateStructAdapter() == ReadStateStructAdapter());
  EXPECT_FALSE(static_cast<const BoxAdapter&>(ReadStateStructAdapter()) == MutePrefsAdapter());
  EXPECT_EQ(ReadStateStructAdapter().hash(), std::hash<int>{}(13));
}

TEST_F(BoxLayoutTest, ReadingFillsDefaultsAndIgnoresUnknownIndices) {
  // ReadStateStruct of an earlier version: index 5 present, 2, 3, 4 and 6 absent, count a double.
  auto rs = decode(unhex("0b 0d 03 00 05 0100000000000000 01 02 0000000000000c40 05 04 01000000 7a"))
                .as<ReadStateStruct>();
  // The double 0000000000000c40 is 3.5 and arrives as count 3, so the fraction is dropped. Index 5
  // is none of the indices the writer uses (0 to 4 and 6), and its text is skipped.
  EXPECT_EQ(rs, (ReadStateStruct{1, 3, "", std::nullopt, std::nullopt, {}}));
  // LastMessageState without index 3 reads flags 0.
  auto lm = decode(unhex("0b 1c 03 00 05 0300000000000000 01 04 00000000 02 04 00000000")).as<LastMessageState>();
  EXPECT_EQ(lm.flags, 0);
  // A record of zero fields is valid and takes every value from the defaults.
  auto mp = decode(unhex("0b 17 00")).as<models::MediaProperties>();
  EXPECT_EQ(mp.bitrate, 64);
  EXPECT_EQ(mp.userLimit, 10);
  // An unknown enumeration byte falls back to a fixed value instead of failing: 10 is not a
  // channel type here and reads as text.
  EXPECT_EQ(decode(unhex("0b 04 10")).as<models::ChannelType>(), models::ChannelType::text);
  EXPECT_EQ(decode(unhex("0b 0c 09")).as<models::NotificationSettingType>(),
            models::NotificationSettingType::allMessage);
  EXPECT_EQ(decode(unhex("0b 06 07")).as<models::Gender>(), models::Gender::unknown);
  EXPECT_EQ(decode(unhex("0b 11 09")).as<models::CommunityRoleType>(), models::CommunityRoleType::normal);
}

// Well-formed bytes with unsuitable content give a type error, while bytes that run out give a
// range error. The id 63 is 99 in decimal, which is not among the registered ones.
TEST_F(BoxLayoutTest, BadRecordsFailWithTypeOrRangeErrors) {
  // Index 0 holds a text where a big integer is required.
  EXPECT_THROW(decode(unhex("0b 1c 03 00 04 01000000 78 01 04 00000000 02 04 00000000")), BoxTypeError);
  // A required field is missing.
  EXPECT_THROW(decode(unhex("0b 18 01 00 04 01000000 63")), BoxTypeError);
  // A type id without adapter.
  EXPECT_THROW(decode(unhex("0b 63 00")), BoxTypeError);
  // Two pairs announced, one present.
  try {
    // Only the range error is caught, so a type error would escape and fail the test.
    decode(unhex("0b 18 02 00 04 01000000 63"));
    FAIL();
  } catch (const BoxRangeError& e) {
    EXPECT_STREQ(e.what(), "Not enough bytes available.");
  }
}

}  // namespace
}  // namespace korvella::boxes
