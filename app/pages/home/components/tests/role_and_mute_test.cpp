/*
 * Checks the decisions on roles, member management, mutes and notification labels, mostly as
 * tables of input and expected result. The mute tests that need a current time pass in a fixed UTC
 * instant, so they don't depend on the machine's clock. Where lists are compared their order
 * counts, both for the editable roles and for the mute choices.
 */
#include "app/pages/home/components/src/role_and_mute.h"

#include <gtest/gtest.h>

#include <memory>

#include "business_layer/src/permission/permission.h"

namespace korvella::home {
namespace {

using bl::PermissionX;

models::RolePtr role(std::string id, int64_t position, models::CommunityRoleType type = models::CommunityRoleType::normal) {
  auto r = std::make_shared<models::RoleStruct>();
  r->roleId = std::move(id);
  r->position = position;
  r->type = type;
  return r;
}

// Keeps the order of the roles, so comparing the ids checks the sorting as well.
std::vector<std::string> ids(const std::vector<models::RolePtr>& roles) {
  std::vector<std::string> out;
  for (const auto& r : roles) out.push_back(r->roleId);
  return out;
}

TEST(CanEditRolesList, ByStanding) {
  const auto mod = role("mod", 5);
  // The roles come unsorted with @everyone among them, so both the sorting and the leaving out are
  // put to the test.
  const std::vector<models::RolePtr> roles{role("low", 1), role("everyone", 0, models::CommunityRoleType::everyone),
                                           role("top", 9), mod, role("mid", 3)};
  // Either flag outweighs `highest`: mod at position 5 reaches mod, mid and low, but with the
  // owner flag also top at 9. A null `highest` stands for a member without a role.
  struct Case {
    models::RolePtr highest;
    bool owner, admin;
    std::vector<std::string> expected;
  } cases[] = {
      {nullptr, true, false, {"top", "mod", "mid", "low"}},
      {nullptr, false, true, {"top", "mod", "mid", "low"}},
      {nullptr, false, false, {}},
      {mod, false, false, {"mod", "mid", "low"}},
      {mod, true, false, {"top", "mod", "mid", "low"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ids(canEditRolesList(roles, c.highest, c.owner, c.admin)), c.expected);
}

TEST(CanOpenMemberManagementView, FirstRuleThatApplies) {
  // The user is "me" throughout. An empty owner id refuses even with the admin bit and a higher
  // rank; the owner passes without any bits, and the admin bit passes without outranking. Anyone
  // else must outrank the member and also hold the kick, ban or moderate bit.
  struct Case {
    std::string owner;
    bool outranks;
    uint64_t bits;
    bool expected;
  } cases[] = {
      {"", true, PermissionX::admin, false},
      {"me", false, 0, true},
      {"boss", false, PermissionX::admin, true},
      {"boss", false, PermissionX::kickMembers, false},
      {"boss", true, PermissionX::kickMembers, true},
      {"boss", true, PermissionX::banMembers, true},
      {"boss", true, PermissionX::moderateMembers, true},
      {"boss", true, PermissionX::manageChannels, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(canOpenMemberManagementViewFromValues(c.owner, c.outranks, "me", c.bits), c.expected)
        << c.owner << " " << c.bits;
}

TEST(MutePrefsFromDuration, EndsAfterTheDurationOnTheServerClock) {
  const QDateTime tenOClock(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC);
  const auto day = mutePrefsFromDuration(std::chrono::hours(24), tenOClock);
  EXPECT_EQ(day.endTime, QDateTime(QDate(2026, 3, 5), QTime(10, 0), Qt::UTC));
  // The duration is kept beside the end time, and 24 hours are not turned into a day.
  EXPECT_EQ(muteDurationText(day.duration), QStringLiteral("24 hours"));
  const auto endless = mutePrefsFromDuration(kInfiniteMuteDuration, tenOClock);
  // A mute without end has no end time but keeps its marker duration of -1 second, so it still
  // differs from having no duration.
  EXPECT_FALSE(endless.endTime.has_value());
  EXPECT_EQ(endless.duration, kInfiniteMuteDuration);
}

TEST(MuteDurationText, WholeHoursElseWholeMinutes) {
  using namespace std::chrono;
  // Once a whole hour fits, the remaining minutes are dropped, so 90 minutes read "1 hour". 59
  // seconds hold no whole minute and the endless marker is negative; neither gives a text.
  struct Case {
    std::optional<Duration> d;
    std::optional<QString> text;
  } cases[] = {
      {minutes(90), QStringLiteral("1 hour")}, {hours(3), QStringLiteral("3 hours")},
      {minutes(1), QStringLiteral("1 minute")}, {minutes(15), QStringLiteral("15 minutes")},
      {seconds(59), std::nullopt},             {kInfiniteMuteDuration, std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(muteDurationText(c.d), c.text);
}

TEST(NotificationIcon, MutedOrNothingGivesTheMutedGlyph) {
  const QDateTime now(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC);
  models::UserChannelPrefs plain;
  EXPECT_EQ(notificationIcon(plain, now), kNotificationGlyph);
  auto nothing = plain;
  // The level alone must give the muted glyph here, since the mute set next ended a minute ago.
  nothing.notification = models::NotificationSettingType::nothing;
  nothing.mute = models::MutePrefs{std::chrono::hours(1), now.addSecs(-60)};  // ended
  EXPECT_EQ(notificationIcon(nothing, now), kMutedNotificationGlyph);
  auto muted = plain;
  muted.mute = models::MutePrefs{std::chrono::hours(1), now.addSecs(60)};
  EXPECT_EQ(notificationIcon(muted, now), kMutedNotificationGlyph);
  // With one second left the mute already counts as over, though its end is still ahead of `now`;
  // the 60 seconds left in the case before still mute.
  auto ended = plain;
  ended.mute = models::MutePrefs{std::chrono::hours(1), now.addSecs(1)};  // within the last second
  EXPECT_EQ(notificationIcon(ended, now), kNotificationGlyph);
  auto endless = plain;
  // No end time together with the marker duration means muted for good, not already ended.
  endless.mute = models::MutePrefs{kInfiniteMuteDuration, std::nullopt};
  EXPECT_EQ(notificationIcon(endless, now), kMutedNotificationGlyph);
}

}  // namespace
TEST(MuteDurationOptions, SixChoicesWithTheirLabelsInOrder) {
  using namespace std::chrono;
  // The endless choice comes last although its value of -1 second is the smallest, so sorting by
  // duration would break this order.
  const std::vector<std::pair<QString, Duration>> expected = {
      {"15 minutes", minutes(15)}, {"1 hour", hours(1)},   {"3 hours", hours(3)},
      {"8 hours", hours(8)},       {"24 hours", hours(24)}, {"Until turn it back on", kInfiniteMuteDuration},
  };
  const auto options = muteDurationOptions();
  // Stops the test when the sizes differ, because the loop indexes both lists up to the size of
  // `options`.
  ASSERT_EQ(options.size(), expected.size());
  for (size_t i = 0; i < options.size(); ++i) {
    EXPECT_EQ(options[i].label, expected[i].first) << i;
    EXPECT_EQ(options[i].duration, expected[i].second) << i;
  }
}

TEST(MuteEndTimeText, MonthDayThenTwentyFourHourTime) {
  // The locale decides the order of day and month: 4 March reads "3/4" for the United States and
  // "4/3" for the United Kingdom. Day and month have no leading zero, hours and minutes do. These
  // date-times are in local time, unlike the UTC ones above.
  const QLocale en(QLocale::English, QLocale::UnitedStates);
  EXPECT_EQ(muteEndTimeText(QDateTime(QDate(2026, 12, 14), QTime(22, 45)), en), QStringLiteral("12/14 22:45"));
  EXPECT_EQ(muteEndTimeText(QDateTime(QDate(2026, 3, 4), QTime(9, 5)), en), QStringLiteral("3/4 09:05"));
  EXPECT_EQ(muteEndTimeText(QDateTime(QDate(2026, 3, 4), QTime(9, 5)), QLocale(QLocale::English, QLocale::UnitedKingdom)),
            QStringLiteral("4/3 09:05"));
  EXPECT_EQ(muteEndTimeText(std::nullopt, en), std::nullopt);
}

TEST(LocalizedName, LevelLabels) {
  using models::NotificationSettingType;
  const std::pair<NotificationSettingType, QString> cases[] = {
      {NotificationSettingType::allMessage, "All Message"},
      {NotificationSettingType::onlyAtMentions, "Only @Mentions"},
      {NotificationSettingType::nothing, "Nothing"},
      {NotificationSettingType::overwrite, ""},
  };
  // QString treats null and empty as equal, so the override level passes with either.
  for (const auto& [level, label] : cases) EXPECT_EQ(localizedName(level), label);
}

}  // namespace korvella::home
