// Times and durations the service sends in seconds: values whose milliseconds or microseconds would not fit
// are decode errors naming the field, never an overflow.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "data_access_layer/src/json_converter/converters.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/record_support_extra.h"
#include "data_access_layer/src/models/user.h"
#include "data_access_layer/src/models/wallet_records.h"

using namespace korvella;

namespace {

// Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened gives an
// empty string, not an error, so the caller has to check the size.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Byte 0 picks the record (0 message, 1 community, 2 channel, 3 user); the rest is its JSON.
void decodeRecordFile(const std::string& bytes) {
  // The input needs at least two bytes: substr(1) throws on an empty string, and a lone selector
  // byte leaves no JSON to parse. A selector outside 0 to 3 decodes nothing and returns normally,
  // which the caller reports as a failure.
  const Json json = Json::parse(bytes.substr(1));
  switch (bytes.at(0)) {
    case 0:
      models::MessageStruct::fromJson(json);
      break;
    case 1:
      models::CommunityStruct::fromJson(json);
      break;
    case 2:
      models::ChannelStruct::fromJson(json);
      break;
    case 3:
      models::UserStruct::fromJson(json);
      break;
  }
}

TEST(TimeRange, ReproducersAreDecodeErrorsNamingTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {"community_invite_pause_overflow.bin", "invite_pause"},
      {"message_ttl_overflow.bin", "ttl"},
      {"user_joined_at_overflow.bin", "joined_at"},
      {"records_crash-44a3c017.bin", "invite_pause"},
  };
  for (const auto& [file, field] : cases) {
    SCOPED_TRACE(file);
    const std::string bytes = readFile(std::string(KORVELLA_REPRO_DIR) + "/" + file);
    // Stops the test when a file is missing or too short, before decodeRecordFile indexes into it.
    ASSERT_GT(bytes.size(), 1u);
    try {
      decodeRecordFile(bytes);
      // Reached when the decode returns without throwing, which would mean the out-of-range value
      // was accepted.
      ADD_FAILURE() << "decoded";
    } catch (const RecordDecodeError& e) {
      // The error must name the JSON key itself, and its text must give the range as the reason,
      // so that a failure for some other cause does not pass.
      EXPECT_EQ(e.field(), field);
      EXPECT_NE(std::string(e.what()).find("out of the supported time range"), std::string::npos) << e.what();
    }
  }
}

TEST(TimeRange, BoundsOfEachSecondsReader) {
  const std::string max = std::to_string(kMaxEpochSeconds);
  const std::string over = std::to_string(kMaxEpochSeconds + 1);
  struct Case {
    std::string json;
    bool ok;
  };
  // The limit is the same on both sides of zero, and one second past it fails. The last two are
  // the extremes of 64 bits: 18446744073709551615 does not fit a signed integer, and
  // -9223372036854775808 has no positive counterpart, so a check that negated it would itself
  // overflow.
  const Case cases[] = {
      {"{\"t\":" + max + "}", true},
      {"{\"t\":-" + max + "}", true},
      {"{\"t\":" + over + "}", false},
      {"{\"t\":-" + over + "}", false},
      {R"({"t":18446744073709551615})", false},
      {R"({"t":-9223372036854775808})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const Json j = Json::parse(c.json);
    // The three readers must agree on the bounds, so they all run on the same inputs. They hold j
    // by reference and are called within the same pass of the loop.
    const std::function<void()> readers[] = {
        [&] { rj::optEpochSeconds(j, "t"); },
        [&] { rj::optEpochSecondsTruncated(j, "t"); },
        [&] { rj::optDurationSecs(j, "t"); },
    };
    for (const auto& read : readers) {
      if (c.ok) {
        EXPECT_NO_THROW(read());
      } else {
        try {
          read();
          ADD_FAILURE() << "read";
        } catch (const RecordDecodeError& e) {
          EXPECT_EQ(e.field(), "t");
        }
      }
    }
  }
  // A float is truncated first; out of range it fails the same way.
  EXPECT_THROW(rj::optEpochSecondsTruncated(Json::parse(R"({"t":9.3e15})"), "t"), RecordDecodeError);
  // Durations are counted in microseconds, so the largest allowed second count times 1,000,000
  // must still fit.
  EXPECT_EQ(rj::optDurationSecs(Json::parse("{\"t\":" + max + "}"), "t")->count(), kMaxEpochSeconds * 1'000'000);
}

// Unlike the numeric readers above, the text converter does not throw: text that is out of range
// or not a number gives 0 milliseconds. 9223372036854775807 parses as a 64-bit integer, but
// multiplying it by 1000 would overflow, so the range must be checked first.
TEST(TimeRange, SecondsTextOutOfRangeReadsAsTheEpochLikeBadText) {
  for (const auto& text :
       {std::to_string(kMaxEpochSeconds + 1), std::string("9223372036854775807"), std::string("x")}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(EpochSecondsStr2DateTimeConverter::fromJson(Json(text), "t").toMSecsSinceEpoch(), 0);
  }
  EXPECT_EQ(EpochSecondsStr2DateTimeConverter::fromJson(Json("1700000000"), "t").toMSecsSinceEpoch(),
            1'700'000'000'000);
}

}  // namespace
