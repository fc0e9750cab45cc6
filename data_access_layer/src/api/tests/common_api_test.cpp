// Common settings and the configuration value against the fake.
#include "data_access_layer/src/api/common_api.h"
#include "data_access_layer/src/api/config_tag_api.h"

#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::api::testing {
namespace {

// Tests how the common settings and one configuration value are requested and read, how the
// settings read recovers from a 503, and how the settings record converts to and from JSON. Two
// small tables drive the client calls through runCase, while the record tests call fromJson and
// toJson directly and need no fixture. Optional parts of the settings stay absent when the reply
// leaves them out.
std::vector<ApiCase> commonCases() {
  return {
      {"CommonApi.getCommonSettingsInfo",
       "limits and switches",
       okWith(
           Json{{"upgrade", Json{{"is_upgrade", true}, {"version", "2.1.0"}, {"is_enforce", false}, {"content", "c"}}},
                {"help_center_display", true},
                {"web3_display", Json{{"enable", true}}},
                {"limit", Json{{"group_member", 50.7}}},
                {"upload_limit", Json{{"image", Json{{"size", 2048}}}}}}),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         CommonApi api(fx.main());
         auto r = co_await api.getCommonSettingsInfo();
         const auto& s = *r.data;
         EXPECT_EQ(s.upgrade->version, "2.1.0");
         EXPECT_FALSE(s.upgrade->download.has_value());
         EXPECT_EQ(s.helpCenterDisplay, std::optional<bool>(true));
         EXPECT_FALSE(s.web3Display->version.has_value());
         // The reply says 50.7 and the record holds 50: the fraction is cut off, as rounding would
         // give 51.
         EXPECT_EQ(s.limit->groupMember, std::optional<int64_t>(50));
         EXPECT_EQ(s.uploadLimit->image->size, std::optional<int64_t>(2048));
         // Image has a size while video is missing from the same upload_limit, so each kind is
         // optional on its own.
         EXPECT_FALSE(s.uploadLimit->video.has_value());
       },
       {"GET", "/v1/common/settings"}},
  };
}

std::vector<ApiCase> configTagCases() {
  return {
      {"ConfigTagApi.keySetting",
       "fixed module and key",
       okWith("13"),
       [](ApiFixture& fx) -> QCoro::Task<void> {
         ConfigTagApi api(fx.main());
         auto r = co_await api.keySetting();
         // The value stays the string "13"; it is not turned into a number.
         EXPECT_EQ(*r.data, "13");
       },
       {"GET", "/v1/key/setting", {{"module", "global"}, {"key", "register_age_limit"}}}},
  };
}

const RegisterCases kCommonCases("CommonApi", commonCases);
const RegisterCases kConfigTagCases("ConfigTagApi", configTagCases);

TEST_F(ApiTest, CommonApiCases) {
  for (const auto& c : commonCases()) runCase(fx, c);
  for (const auto& c : configTagCases()) runCase(fx, c);
}

// The settings read is retried: a 503 is sent again until it succeeds.
TEST_F(ApiTest, CommonSettingsAreRetried) {
  int calls = 0;
  fx.answer("CommonApi.getCommonSettingsInfo", [&calls](const fake::Request&) {
    // The increment comes first, so request 1 gets the 503 and request 2 onwards gets an empty
    // object.
    return ++calls == 1 ? fake::Answer::json(Json::object(), 503) : fake::Answer::ok(Json::object());
  });
  CommonApi api(fx.main());
  auto r = run([&] { return api.getCommonSettingsInfo(); });
  EXPECT_EQ(calls, 2);
  // An empty object is a valid reply and equals a default-constructed record.
  EXPECT_EQ(*r.data, models::CommonSettingsInfo{});
}

TEST(CommonSettingsRecords, WriterLeavesTheUpdateNoticeOut) {
  const Json in{{"upgrade", Json{{"is_upgrade", true}, {"version", "2"}, {"is_enforce", true}, {"content", "c"}}},
                {"media_enable", false}};
  const auto first = models::CommonSettingsInfo::fromJson(in);
  // Writing and reading again shows what toJson drops: upgrade is lost, while media_enable false
  // survives because false is a set value.
  const auto again = models::CommonSettingsInfo::fromJson(first.toJson());
  EXPECT_FALSE(again.upgrade.has_value());
  EXPECT_EQ(again.mediaEnable, std::optional<bool>(false));
  EXPECT_EQ(models::CommonSettingsInfo::fromJson(Json::object()).toJson(), Json::object());
}

TEST(CommonSettingsRecords, MalformedValuesFail) {
  // In order: an upgrade without content, a numeric download, a web3_display without enable, a
  // string for a switch, a number for the limit object, and a word for a size. An absent optional
  // part is accepted, but a part that is present must be well formed.
  const std::vector<Json> cases = {
      Json{{"upgrade", Json{{"is_upgrade", true}, {"version", "2"}, {"is_enforce", true}}}},  // no content
      Json{{"upgrade",
            Json{{"is_upgrade", true}, {"version", "2"}, {"is_enforce", true}, {"content", "c"}, {"download", 5}}}},
      Json{{"web3_display", Json{{"version", "1"}}}},
      Json{{"help_center_display", "yes"}},
      Json{{"limit", 5}},
      Json{{"upload_limit", Json{{"file", Json{{"size", "big"}}}}}},
  };
  for (const auto& c : cases) EXPECT_THROW(models::CommonSettingsInfo::fromJson(c), RecordDecodeError) << c.dump();
}

}  // namespace
}  // namespace korvella::api::testing
