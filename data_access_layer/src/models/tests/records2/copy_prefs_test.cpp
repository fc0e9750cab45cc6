/*
 * Checks copyWith on community and direct message records, and the JSON form of the preference
 * records. In copyWith an omitted field is kept, a given value replaces it and kClear empties it.
 * The preference tests drive tables of literals through read, write and read again, then cover
 * defaults and rejected input. One test sets the time on the shared SystemTime instance, so it
 * touches state outside its own body.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/community.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/preference_records.h"
#include "data_access_layer/src/models/system_time.h"
#include "data_access_layer/src/models/tests/records2/records2_test_util.h"

using namespace korvella;
using namespace korvella::models;

TEST(CommunityCopyWith, KeepSetAndClear) {
  auto c = CommunityStruct::fromJson(Json::parse(R"({"community_id":"1","description":"d","icon":"i","name":"n",
      "owner_id":"2","banner_image":"b","flags":19,"member":{"nickname":"nick"}})"));
  EXPECT_EQ(c.copyWith({}), c);
  auto changed = c.copyWith({.name = std::string("m"), .bannerImage = kClear, .flags = int64_t(147)});
  EXPECT_EQ(changed.name, "m");
  EXPECT_FALSE(changed.bannerImage);
  EXPECT_EQ(changed.flags, 147);
  EXPECT_EQ(changed.member, c.member);
  // Undoing the three changes must give a record equal to the first one, which shows that copyWith
  // altered no other compared field.
  EXPECT_EQ(changed.copyWith({.name = std::string("n"), .bannerImage = std::string("b"), .flags = int64_t(19)}), c);

  auto g = GetCommunityStruct::fromJson(Json::parse(R"({"community_id":"1","description":"d","icon":"i","name":"n",
      "owner_id":"2","my_roles":["r"]})"));
  EXPECT_EQ(g.copyWith({}), g);
  // The roles are a second argument, separate from the community fields. Leaving it out keeps
  // them, as the next check shows.
  EXPECT_FALSE(g.copyWith({}, kClear).myRoles);
  EXPECT_EQ(g.copyWith({.onboardingSteps = int64_t(3)}).myRoles, g.myRoles);
}

TEST(DmCopyWith, KeepSetAndClear) {
  DmChannelStruct d;
  d.channelId = "5";
  d.name = "group";
  d.flags = 4;
  d.security = SecurityInfo{"5", "1", "2", SecurityStatus::create, std::string("pk"), std::nullopt, std::nullopt};
  EXPECT_EQ(d.copyWith({}), d);
  // Adding the favorited bit to 4 gives 4 | 1 = 5. A cleared name is also left out of the JSON,
  // not written as null.
  auto c = d.copyWith({.flags = dmFlagsAdd(DmFlags::favorited, d.flags), .name = kClear});
  EXPECT_EQ(c.flags, 5);
  EXPECT_FALSE(c.name);
  EXPECT_EQ(c.security, d.security);
  EXPECT_FALSE(c.toJson().contains("name"));

  // The duration is written in whole seconds under ttl, and the unset third optional field of the
  // original is filled here, so the expected text also pins the key order.
  auto s = d.security->copyWith({.status = SecurityStatus::normal, .toPublicKey = std::string("pk2"),
                                 .destructDuration = Duration(std::chrono::seconds(30))});
  EXPECT_EQ(s.toJson().dump(),
            R"({"channel_id":"5","from_user_id":"1","to_user_id":"2","status":1,"from_public_key":"pk",)"
            R"("to_public_key":"pk2","ttl":30})");
  EXPECT_EQ(SecurityInfo::fromJson(s.toJson()), s);
  EXPECT_EQ(s.copyWith({.fromPublicKey = kClear}).fromPublicKey, std::nullopt);
}

// Each preference record: written in field order, read back equal; missing
// keys give the defaults; wrong types fail.
TEST(Prefs, RoundTripTable) {
  // The json text serves as both input and expected output. It must match the writer exactly,
  // including key order and spacing.
  struct Case {
    const char* name;
    const char* json;  // already in the writer's key order
    std::function<Json(const Json&)> roundTrip;
  };
  // Wraps a reader in a function that decodes, checks that a second decode of the written JSON is
  // equal, and returns that JSON. Taking the record type from the reader lets one table hold
  // different types.
  auto via = [](auto read) {
    return [read](const Json& j) {
      auto rec = read(j);
      EXPECT_EQ(decltype(rec)::fromJson(rec.toJson()), rec);
      return rec.toJson();
    };
  };
  Case cases[] = {
      {"UserChannelPrefs",
       R"({"notification":1,"mute":{"duration":-1,"end_time":1700000000},"flags":2,"translate":{"auto":true,"lang":"japanese"}})",
       via([](const Json& j) { return UserChannelPrefs::fromJson(j); })},
      {"UserChannelPrefs overwrite", R"({"notification":-1,"flags":0,"translate":{"auto":false}})",
       via([](const Json& j) { return UserChannelPrefs::fromJson(j); })},
      {"TranslationPrefs", R"({"auto":false,"lang":"hindi"})",
       via([](const Json& j) { return TranslationPrefs::fromJson(j); })},
      {"MutePrefs", R"({"duration":3600,"end_time":1700003600})", via([](const Json& j) { return MutePrefs::fromJson(j); })},
      {"MutePrefs empty", R"({})", via([](const Json& j) { return MutePrefs::fromJson(j); })},
      {"UserMedia", R"({"input_mode":1,"sensitivity_threshold":-40,"flags":15,"volume":80,"mute_headphone":true})",
       via([](const Json& j) { return UserMedia::fromJson(j); })},
      {"AppNotice", R"({"flags":15,"voip":false})", via([](const Json& j) { return AppNotice::fromJson(j); })},
  };
  for (const auto& c : cases) EXPECT_EQ(c.roundTrip(Json::parse(c.json)).dump(), c.json) << c.name;

  // Pins what each record writes when its input was empty. Flags default to 14 for media and app
  // notices but to 0 for channel preferences, and an end time of 0 counts as not set, leaving an
  // empty object.
  struct Defaults {
    const char* name;
    Json written;
    const char* want;
  } defaults[] = {
      {"UserChannelPrefs", UserChannelPrefs::fromJson(Json::object()).toJson(), R"({"flags":0,"translate":{"auto":false}})"},
      {"UserMedia", UserMedia::fromJson(Json::object()).toJson(),
       R"({"input_mode":0,"sensitivity_threshold":0,"flags":14,"volume":0,"mute_headphone":false})"},
      {"AppNotice", AppNotice::fromJson(Json::object()).toJson(), R"({"flags":14,"voip":true})"},
      {"MutePrefs end 0", MutePrefs::fromJson(Json::parse(R"({"end_time":0})")).toJson(), R"({})"},
  };
  for (const auto& d : defaults) EXPECT_EQ(d.written.dump(), d.want) << d.name;

  // Each decode sits in a lambda so that it runs inside EXPECT_THROW. Decoding while the table is
  // built would throw before any check could catch it.
  struct Bad {
    const char* name;
    std::function<void()> decode;
  } bad[] = {
      {"notification 9", [] { UserChannelPrefs::fromJson(Json::parse(R"({"notification":9})")); }},
      {"flags text", [] { UserChannelPrefs::fromJson(Json::parse(R"({"flags":"2"})")); }},
      {"mute array", [] { UserChannelPrefs::fromJson(Json::parse(R"({"mute":[]})")); }},
      {"auto text", [] { TranslationPrefs::fromJson(Json::parse(R"({"auto":"yes"})")); }},
      {"lang code", [] { TranslationPrefs::fromJson(Json::parse(R"({"lang":"zh"})")); }},
      {"duration float", [] { MutePrefs::fromJson(Json::parse(R"({"duration":1.5})")); }},
      {"input_mode 2", [] { UserMedia::fromJson(Json::parse(R"({"input_mode":2})")); }},
      {"voip number", [] { AppNotice::fromJson(Json::parse(R"({"voip":1})")); }},
  };
  for (const auto& b : bad) EXPECT_THROW(b.decode(), RecordDecodeError) << b.name;
}

TEST(Prefs, MuteOnSharedClock) {
  // Sets the clock before now is read, since both end times are measured from it. The margins of
  // 3600 and 10 seconds are wide enough that time passing between the calls does not matter.
  SystemTime::instance().updateServerTime(1'700'000'000);
  QDateTime now = SystemTime::instance().now();
  EXPECT_TRUE((MutePrefs{std::chrono::seconds(3600), now.addSecs(3600)}).isMuted());
  EXPECT_FALSE((MutePrefs{std::chrono::seconds(3600), now.addSecs(-10)}).isMuted());
}

TEST(ChannelStruct, MediaProperties) {
  auto ch = ChannelStruct::fromJson(Json::parse(R"({"channel_id":"1","community_id":"2","name":"v","type":1,
      "parent_id":"0","media_properties":{"bitrate":128}})"));
  ASSERT_TRUE(ch->mediaProperties);
  EXPECT_EQ(ch->mediaProperties->bitrate, 128);
  // The input gives a bitrate alone, so the user limit takes its default of 10, and that default
  // is written out as if it had been given.
  EXPECT_EQ(ch->mediaProperties->userLimit, 10);
  EXPECT_EQ(ch->toJson()["media_properties"].dump(), R"({"bitrate":128,"user_limit":10})");
  // A media_properties value that is not an object fails the whole channel instead of being
  // ignored.
  EXPECT_THROW(ChannelStruct::fromJson(Json::parse(R"({"channel_id":"1","community_id":"2","name":"v","type":1,
      "parent_id":"0","media_properties":64})")),
               RecordDecodeError);
}
