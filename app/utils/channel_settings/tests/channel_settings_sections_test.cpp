// The sections' decisions as tables: link addresses shown and stored, slider stops and where a slider starts,
// the category choices and the permission row.
#include "app/utils/channel_settings/channel_settings_sections.h"

#include <gtest/gtest.h>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::channel_settings {
namespace {

using Type = LinkChannelLinkType;

class ChannelSettingsSectionsTest : public ::testing::Test {
 protected:
  // Labels and titles are compared as English literals below, so the language is set before each
  // case.
  void SetUp() override { l10n::setLanguage(l10n::Language::en); }
};

TEST_F(ChannelSettingsSectionsTest, LinkAddressesShownAndStored) {
  // One typed address and the four answers expected for it: type is what getLinkType returns,
  // shown is the convertSchemeToHttp result, and asWeb and asMini are the convertSchemeToType
  // results for a web page and for a mini program.
  struct Case {
    QString address;
    Type type;
    QString shown;
    QString asWeb, asMini;
  };
  const std::vector<Case> cases = {
      {"mps://shop.example.com/a?b=1", Type::miniProgram, "https://shop.example.com/a?b=1",
       "https://shop.example.com/a?b=1", "mps://shop.example.com/a?b=1"},
      {"MP://shop.example.com/x", Type::webpage, "http://shop.example.com/x", "MP://shop.example.com/x",
       "MP://shop.example.com/x"},  // the type and link tests are case-sensitive
      {"mp://shop.example.com/x", Type::miniProgram, "http://shop.example.com/x", "http://shop.example.com/x",
       "wx://shop.example.com/x"},
      {"mpx://shop.example.com/x", Type::miniProgram, "mpx://shop.example.com/x", "mpx://shop.example.com/x",
       "mpx://shop.example.com/x"},  // fails the link test: kept as typed
      {"wx://shop.example.com/x", Type::miniProgram, "http://shop.example.com/x", "wx://shop.example.com/x",
       "wx://shop.example.com/x"},  // what storing writes reads back as a mini program
      {"https://example.com/p", Type::webpage, "https://example.com/p", "https://example.com/p", "mps://example.com/p"},
      {"http://example.com/p", Type::webpage, "http://example.com/p", "http://example.com/p", "wx://example.com/p"},
      {"https://localhost/p", Type::webpage, "https://localhost/p", "https://localhost/p", "https://localhost/p"},
      {"not a link at all", Type::webpage, "not a link at all", "not a link at all", "not a link at all"},
      {"http://exa mple.com:port", Type::webpage, "http://exa mple.com:port", "http://exa mple.com:port",
       "http://exa mple.com:port"},
  };
  for (const auto& k : cases) {
    // All rows share the same four expectations, so the trace names the address that failed.
    SCOPED_TRACE(k.address.toStdString());
    EXPECT_EQ(LinkChannelAddressUtils::getLinkType(k.address), k.type);
    EXPECT_EQ(LinkChannelAddressUtils::convertSchemeToHttp(k.address), k.shown);
    EXPECT_EQ(LinkChannelAddressUtils::convertSchemeToType(k.address, Type::webpage), k.asWeb);
    EXPECT_EQ(LinkChannelAddressUtils::convertSchemeToType(k.address, Type::miniProgram), k.asMini);
  }
}

TEST_F(ChannelSettingsSectionsTest, SliderStops) {
  const auto slow = SliderStops::slowMode();
  // Copying value and label into pairs lets a single comparison check the count, the order and the
  // content of the stops.
  std::vector<std::pair<int64_t, QString>> seen;
  for (const auto& s : slow) seen.emplace_back(s.value, s.label);
  EXPECT_EQ(seen, (std::vector<std::pair<int64_t, QString>>{{0, "SlowMode is off"},
                                                            {5, "5 seconds"},
                                                            {10, "10 seconds"},
                                                            {60, "1 minute"},
                                                            {300, "5 minutes"},
                                                            {1800, "30 minutes"},
                                                            {3600, "1 hour"},
                                                            {7200, "2 hours"}}));
  const auto bitrate = SliderStops::bitrate();
  // The stops run from 8 to 96 inclusive, which makes 96 - 8 + 1 = 89 entries. The check is an
  // ASSERT because front() and back() below need a list that is not empty.
  ASSERT_EQ(bitrate.size(), 89u);
  for (size_t i = 0; i < bitrate.size(); ++i) {
    // The stop's position gives its value: index 0 is 8 and index 88 is 96. A step other than one
    // would fail here.
    EXPECT_EQ(bitrate[i].value, int64_t(8 + i));
    EXPECT_EQ(bitrate[i].label, QString::number(8 + i) + ".0kbps");
  }
  EXPECT_EQ(bitrate.front().label, "8.0kbps");
  EXPECT_EQ(bitrate.back().label, "96.0kbps");
  const auto users = SliderStops::userLimit();
  // From 10 to 50 inclusive is 41 stops. Here the size and the two ends are compared, not the
  // stops between them.
  ASSERT_EQ(users.size(), 41u);
  EXPECT_EQ(users.front(), (SliderItem{"10 Users", 10}));
  EXPECT_EQ(users.back(), (SliderItem{"50 Users", 50}));
}

TEST_F(ChannelSettingsSectionsTest, AValueBetweenStopsShowsTheNearestStop) {
  const auto slow = SliderStops::slowMode();
  const auto bitrate = SliderStops::bitrate();
  struct Case {
    // Points at one of the two lists above, which are locals of the test and so outlive the table.
    const std::vector<SliderItem>* stops;
    int64_t value;
    QString label;
  };
  // 7 is 2 away from 5 and 3 away from 10, so it shows 5 seconds; 8 is closer to 10. 100 is 40
  // from 60 but 200 from 300, so it shows 1 minute. Values outside the range, such as -3, 4, 128
  // and 9999, land on the first or last stop. No row lies exactly halfway, as 180 would between 60
  // and 300, so the table does not settle ties.
  const std::vector<Case> cases = {
      {&slow, 0, "SlowMode is off"}, {&slow, 7, "5 seconds"},  {&slow, 8, "10 seconds"},
      {&slow, 100, "1 minute"},      {&slow, 9999, "2 hours"}, {&slow, -3, "SlowMode is off"},
      {&bitrate, 64, "64.0kbps"},    {&bitrate, 4, "8.0kbps"}, {&bitrate, 128, "96.0kbps"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.value);
    EXPECT_EQ((*k.stops)[SliderStops::nearestIndex(*k.stops, k.value)].label, k.label);
  }
}

TEST_F(ChannelSettingsSectionsTest, StartsCategoriesAndPermissionRow) {
  // Neither media properties nor a rate limit is set yet, so the first three expectations pin the
  // fallbacks: 0 for slow mode, 64 for the bitrate and 10 for the user limit.
  models::ChannelStruct voice;
  voice.type = models::ChannelType::voice;
  EXPECT_EQ(slowModeStart(voice), 0);
  EXPECT_EQ(bitrateStart(voice), 64);
  EXPECT_EQ(userLimitStart(voice), 10);
  // The first member is read back as the bitrate and the second as the user limit, so swapping
  // them would fail both checks below.
  voice.mediaProperties = models::MediaProperties{32, 20};
  voice.rateLimitPerUser = 300;
  EXPECT_EQ(bitrateStart(voice), 32);
  EXPECT_EQ(userLimitStart(voice), 20);
  EXPECT_EQ(slowModeStart(voice), 300);
  // Title and tips depend on the channel's type: the voice channel has no tips, while the category
  // has its own title and a text.
  EXPECT_EQ(permissionRowTitle(voice), "Channel Permissions");
  EXPECT_TRUE(permissionTips(voice).isEmpty());
  models::ChannelStruct category;
  category.type = models::ChannelType::category;
  EXPECT_EQ(permissionRowTitle(category), "Category Permissions");
  EXPECT_FALSE(permissionTips(category).isEmpty());

  bl::ChannelsMap map;
  // Stores a channel in the map under its own id. The order of the calls matters, because the
  // entries are later compared in sequence.
  auto put = [&](const char* id, const char* community, models::ChannelType type, const char* name) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->channelId = id;
    c->communityId = community;
    c->type = type;
    c->name = name;
    map.put(id, c);
  };
  // A text channel is no category, so the list holds just the fixed Uncategorized entry with the
  // value "0".
  put("t1", "c", models::ChannelType::text, "general");
  EXPECT_EQ(categoryEntries(map, "c"), (std::vector<AppDropDownItem<QString>>{{"Uncategorized", "0"}}));
  // B is put before A and is expected before A, so the entries follow the order of insertion and
  // not the name or the id. X belongs to another community and must be left out.
  put("kb", "c", models::ChannelType::category, "B");
  put("kx", "other", models::ChannelType::category, "X");
  put("ka", "c", models::ChannelType::category, "A");
  EXPECT_EQ(categoryEntries(map, "c"),
            (std::vector<AppDropDownItem<QString>>{{"Uncategorized", "0"}, {"B", "kb"}, {"A", "ka"}}));
  EXPECT_EQ(categoryRowText(map, QString("ka")), "A");
  // An id that the map does not hold gives the same text as no parent at all.
  EXPECT_EQ(categoryRowText(map, QString("gone")), "Uncategorized");
  EXPECT_EQ(categoryRowText(map, std::nullopt), "Uncategorized");
}

}  // namespace
}  // namespace korvella::app::channel_settings
