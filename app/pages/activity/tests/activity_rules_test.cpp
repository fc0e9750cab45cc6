/*
 * Checks the wording and choices of the activity rules by calling them directly on values built in
 * place, with no screen or service. Where a rule has several cases, a table pairs inputs with the
 * expected answer and one loop runs the rows, so a new case is a new row. The time-dependent
 * status rule takes the present moment as an argument and gets a fixed one here, which keeps
 * countdowns such as "Starts in 2 hours15 minutes" the same on every run. The fixture sets the
 * language first, because the expected texts are English.
 */
#include "app/pages/activity/src/activity_rules.h"

#include <gtest/gtest.h>

#include <QtCore/QTimeZone>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::activity {
namespace {

using models::ActivityStatus;
using models::ActivitySubscribeState;
using models::ActivityType;

// The present moment for the status lines. Offsets in the tables are counted from here, so a start
// of 135 minutes means 22:15 UTC on the same day.
const QDateTime kNow = QDateTime(QDate(2026, 12, 14), QTime(20, 0), QTimeZone::utc());

// Sets English before each test rather than relying on the language an earlier test or the system
// left behind; the literal texts below would not match in another one.
class ActivityRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { l10n::setLanguage(l10n::Language::en); }
};

// Builds an activity whose times are minutes relative to kNow: 60 is an hour ahead, -5 is five
// minutes ago, and 0 is kNow itself. An offset of nullopt leaves that time unset, which the rules
// treat differently from a time already past or due, so don't replace it with 0. Fields not set
// here keep their defaults.
ActivityModel activity(ActivityStatus status, std::optional<int64_t> startMinutes, std::optional<int64_t> endMinutes) {
  ActivityModel a;
  a.activityId = "a1";
  a.status = status;
  if (startMinutes) a.startTime = kNow.addSecs(*startMinutes * 60);
  if (endMinutes) a.endTime = kNow.addSecs(*endMinutes * 60);
  return a;
}

TEST_F(ActivityRulesTest, DurationWordsGlueTheirParts) {
  // Less than a minute still reads "1 minute", even 0 ms. Zero minutes are written after hours
  // alone ("1 hour0 minutes") but dropped once there are days ("3 days1 hour"), and zero hours are
  // skipped too: 1441 minutes give "1 day1 minute". The parts are joined without a space. The
  // 1145-day row needs its LL suffix, as 98,928,000,000 ms does not fit a 32-bit int.
  const struct {
    int64_t ms;
    const char* text;
  } cases[] = {
      {0, "1 minute"},
      {59'000, "1 minute"},
      {45 * 60'000, "45 minutes"},
      {60 * 60'000, "1 hour0 minutes"},
      {61 * 60'000, "1 hour1 minute"},
      {120 * 60'000, "2 hours0 minutes"},
      {1440 * 60'000, "1 day"},
      {1441 * 60'000, "1 day1 minute"},
      {(1440 + 125) * 60'000LL, "1 day2 hours5 minutes"},
      {(2880 + 5) * 60'000LL, "2 days5 minutes"},
      {(1440 * 3 + 60) * 60'000LL, "3 days1 hour"},
      {1145 * 1440 * 60'000LL, "1145 days"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatActivityDuration(c.ms), c.text) << c.ms;
}

TEST_F(ActivityRulesTest, StatusLines) {
  // A waiting activity gets a countdown only while its start lies ahead; a start that is missing,
  // past or exactly now leaves the bare "Waiting". An ongoing one spells out the time left at 23
  // hours 59 minutes, but at 25 hours counts whole days and drops the rest, so 3 days and 30
  // minutes read "3 days left". An end already past adds nothing. The ended rows cover both ways
  // to get plain "Ended": showEnd is false, or the start is missing.
  const struct {
    ActivityModel a;
    bool showEnd;
    const char* text;
    const char* color;
  } cases[] = {
      {activity(ActivityStatus::notStarted, 0, 60), true, "Waiting", "orangeSecondary"},
      {activity(ActivityStatus::notStarted, std::nullopt, 60), true, "Waiting", "orangeSecondary"},
      {activity(ActivityStatus::notStarted, -5, 60), true, "Waiting", "orangeSecondary"},
      {activity(ActivityStatus::notStarted, 135, 200), true, "Waiting\u00B7Starts in 2 hours15 minutes",
       "orangeSecondary"},
      {activity(ActivityStatus::notStarted, 1440 * 2 + 1, 9999), true, "Waiting\u00B7Starts in 2 days1 minute",
       "orangeSecondary"},
      {activity(ActivityStatus::ongoing, -60, 23 * 60 + 59), true, "Ongoing\u00B7Ends in 23 hours59 minutes",
       "primary02"},
      {activity(ActivityStatus::ongoing, -60, 25 * 60), true, "Ongoing\u00B71 days left", "primary02"},
      {activity(ActivityStatus::ongoing, -60, 1440 * 3 + 30), true, "Ongoing\u00B73 days left", "primary02"},
      {activity(ActivityStatus::ongoing, -60, -1), true, "Ongoing", "primary02"},
      {activity(ActivityStatus::ongoing, -60, std::nullopt), true, "Ongoing", "primary02"},
      {activity(ActivityStatus::ended, -120, -60), false, "Ended", "text03"},
      {activity(ActivityStatus::ended, std::nullopt, -60), true, "Ended", "text03"},
  };
  for (const auto& c : cases) {
    const auto p = buildActivityStatusPresentation(c.a, kNow, c.showEnd);
    // The expected texts hold a middle dot outside ASCII, so they are decoded as UTF-8 explicitly
    // before comparing.
    EXPECT_EQ(p.text, QString::fromUtf8(c.text));
    EXPECT_EQ(p.color, c.color) << c.text;
  }
}

TEST_F(ActivityRulesTest, AnEndedCardShowsItsTimeRange) {
  // The zero offsets are placeholders, replaced at once by local times. Unlike kNow these carry no
  // UTC zone, so the expected 22:57 and 01:05 don't depend on where the test runs. The call leaves
  // out showEnd, which also pins its default: with false, the same activity would read "Ended".
  auto a = activity(ActivityStatus::ended, 0, 0);
  a.startTime = QDateTime(QDate(2026, 12, 14), QTime(22, 57));
  a.endTime = QDateTime(QDate(2026, 12, 15), QTime(1, 5));
  EXPECT_EQ(buildActivityStatusPresentation(a, kNow).text, "December 14, 2026 22:57-December 15, 2026 01:05");
}

TEST_F(ActivityRulesTest, TargetNamesAndTaps) {
  // Stands in for the channel names known to the viewer, with three outcomes: "c1" has a name,
  // "c2" is known but its name is empty, and other ids are unknown. The last two must both fall
  // back to the id.
  const ChannelNameLookup lookup = [](const std::string& id) -> std::optional<std::string> {
    if (id == "c1") return "Stage";
    if (id == "c2") return "";
    return std::nullopt;
  };
  const struct {
    ActivityType type;
    const char* target;
    const char* name;
    TargetTap tap;
  } cases[] = {
      {ActivityType::channel, "c1", "Stage", {TargetTap::openChannel, "c1"}},
      {ActivityType::channel, "c2", "c2", {TargetTap::openChannel, "c2"}},
      {ActivityType::channel, "c9", "c9", {TargetTap::openChannel, "c9"}},  // unseen: named by its id, still opens
      {ActivityType::channel, "", "", {}},
      {ActivityType::link, "example.org/x", "example.org/x", {TargetTap::openLink, "https://example.org/x"}},
      {ActivityType::link, "http://a", "http://a", {TargetTap::openLink, "http://a"}},
      {ActivityType::link, "https://a/b", "https://a/b", {TargetTap::openLink, "https://a/b"}},
      {ActivityType::link, "ftp://a", "ftp://a", {TargetTap::openLink, "https://ftp://a"}},
      {ActivityType::link, "c1", "c1", {TargetTap::openLink, "https://c1"}},  // only channel targets are looked up
      {ActivityType::offline, "Hall 2", "Hall 2", {TargetTap::showAddress, "Hall 2"}},
      {ActivityType::offline, "", "", {}},
  };
  for (const auto& c : cases) {
    ActivityModel a;
    a.type = c.type;
    a.target = c.target;
    // The name computed here is passed on to the tap rule below, so the two are tested as a pair,
    // in this order.
    const QString name = activityTargetName(a, lookup);
    EXPECT_EQ(name, c.name) << c.target;
    EXPECT_EQ(activityTargetTap(a, name), c.tap) << c.target;
  }
}

TEST_F(ActivityRulesTest, CardButtons) {
  const auto make = [](ActivityStatus status, const char* owner, std::optional<ActivitySubscribeState> sub,
                       bool recommend) {
    ActivityModel a;
    a.status = status;
    a.userId = owner;
    a.subscribeState = sub;
    a.isRecommend = recommend;
    return a;
  };
  using S = ActivityStatus;
  using T = ActivityTabType;
  // Both viewers have the id "42", so owner "42" means their own activity and "7" someone else's.
  // They differ only in the flag, which shows what managing alone changes.
  const CardViewer viewer{"42", false}, manager{"42", true};
  // Batch mode wins over everything: the history row that gives setFeatured gives none once batch
  // is true. The list matters next, as a manager features or unfeatures only from the recommend
  // and history lists, and in recent the same ended activity has no button. Elsewhere an owner
  // views a waiting activity and joins an ongoing one, while for others `participated` alone does
  // not count as subscribed and still offers subscribe.
  const struct {
    ActivityModel a;
    CardViewer v;
    T list;
    bool batch;
    CardButton want;
  } cases[] = {
      {make(S::notStarted, "42", std::nullopt, false), viewer, T::recent, false, CardButton::view},
      {make(S::ongoing, "42", std::nullopt, false), viewer, T::recent, false, CardButton::join},
      {make(S::ongoing, "7", ActivitySubscribeState::subscribed, false), viewer, T::recent, false, CardButton::join},
      {make(S::notStarted, "7", ActivitySubscribeState::subscribed, false), viewer, T::recent, false,
       CardButton::subscribed},
      {make(S::notStarted, "7", ActivitySubscribeState::subscribedAndParticipated, false), viewer, T::recent, false,
       CardButton::subscribed},
      {make(S::notStarted, "7", ActivitySubscribeState::participated, false), viewer, T::recent, false,
       CardButton::subscribe},
      {make(S::notStarted, "7", std::nullopt, false), viewer, T::recent, false, CardButton::subscribe},
      {make(S::ended, "42", std::nullopt, false), viewer, T::recent, false, CardButton::none},
      {make(S::ended, "7", std::nullopt, true), manager, T::recent, false, CardButton::none},
      {make(S::ended, "7", std::nullopt, true), viewer, T::recommend, false, CardButton::none},
      {make(S::ended, "7", std::nullopt, true), manager, T::recommend, false, CardButton::unfeature},
      {make(S::ended, "7", std::nullopt, false), manager, T::history, false, CardButton::setFeatured},
      {make(S::notStarted, "7", std::nullopt, false), manager, T::history, false, CardButton::setFeatured},
      {make(S::ended, "7", std::nullopt, false), manager, T::history, true, CardButton::none},
      {make(S::notStarted, "7", std::nullopt, false), viewer, T::recent, true, CardButton::none},
  };
  // The row index is printed on failure, since several rows expect the same button and the value
  // alone would not identify the row.
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(activityCardButton(cases[i].a, cases[i].v, cases[i].list, cases[i].batch), cases[i].want) << i;
}

TEST_F(ActivityRulesTest, DetailTimeLine) {
  const QDateTime start(QDate(2026, 12, 14), QTime(22, 57));
  const QDateTime end(QDate(2026, 12, 15), QTime(1, 5));
  // A missing side becomes "TBD", but with both missing the word appears once, without a dash. The
  // dash has spaces around it here, unlike in the range on an ended card.
  EXPECT_EQ(activityTimeText(std::nullopt, std::nullopt), "TBD");
  EXPECT_EQ(activityTimeText(start, std::nullopt), "December 14, 2026 22:57 - TBD");
  EXPECT_EQ(activityTimeText(std::nullopt, end), "TBD - December 15, 2026 01:05");
  EXPECT_EQ(activityTimeText(start, end), "December 14, 2026 22:57 - December 15, 2026 01:05");
}

TEST_F(ActivityRulesTest, DetailBar) {
  const auto make = [](ActivityStatus status, const char* owner, std::optional<ActivitySubscribeState> sub) {
    ActivityModel a;
    a.status = status;
    a.userId = owner;
    a.subscribeState = sub;
    return a;
  };
  using S = ActivityStatus;
  // Preview is decided before status and ownership: the ended and the waiting rows both turn into
  // closePreview when it is set. Outside preview, the owner of a waiting activity is told it has
  // not started, where the card offers view; others get the subscription state, again with
  // `participated` alone counting as not subscribed.
  const struct {
    ActivityModel a;
    bool preview;
    DetailBar want;
  } cases[] = {
      {make(S::ended, "7", std::nullopt), false, DetailBar::none},
      {make(S::ended, "7", std::nullopt), true, DetailBar::closePreview},
      {make(S::notStarted, "42", std::nullopt), false, DetailBar::notStartedYet},
      {make(S::notStarted, "42", std::nullopt), true, DetailBar::closePreview},
      {make(S::ongoing, "42", std::nullopt), false, DetailBar::join},
      {make(S::ongoing, "7", ActivitySubscribeState::subscribed), false, DetailBar::join},
      {make(S::notStarted, "7", ActivitySubscribeState::subscribedAndParticipated), false, DetailBar::subscribed},
      {make(S::notStarted, "7", ActivitySubscribeState::participated), false, DetailBar::subscribe},
      {make(S::notStarted, "7", std::nullopt), false, DetailBar::subscribe},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(activityDetailBar(cases[i].a, "42", cases[i].preview), cases[i].want) << i;
  EXPECT_EQ(activityDetailBarText(DetailBar::notStartedYet), "Activity has not started yet");
  EXPECT_EQ(activityDetailBarText(DetailBar::closePreview), "Close Activity Preview");
}

TEST_F(ActivityRulesTest, MenuEntries) {
  const auto make = [](ActivityStatus status, const char* owner, bool pinned) {
    ActivityModel a;
    a.status = status;
    a.userId = owner;
    a.isPinned = pinned;
    return a;
  };
  using S = ActivityStatus;
  using E = MenuEntry;
  // Favorite entries depend on managing, not on owning: the owner of a pinned activity who is no
  // manager gets no unfavorite. The pin only picks which of the two a manager sees. Ended
  // activities lose the end entry but keep editing and removal. In these rows `more` is false
  // exactly where the list is empty.
  const struct {
    ActivityModel a;
    bool manager;
    std::vector<MenuEntry> want;
    bool more;
  } cases[] = {
      {make(S::ongoing, "7", false), true, {E::favorite, E::editAgain, E::end, E::remove}, true},
      {make(S::notStarted, "42", true), true, {E::unfavorite, E::editAgain, E::end, E::remove}, true},
      {make(S::ended, "7", false), true, {E::favorite, E::editAgain, E::remove}, true},
      {make(S::notStarted, "42", true), false, {E::editAgain, E::end, E::remove}, true},
      {make(S::ended, "42", false), false, {E::editAgain, E::remove}, true},
      {make(S::ongoing, "7", true), false, {}, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(activityMenuEntries(cases[i].a, "42", cases[i].manager), cases[i].want) << i;
    EXPECT_EQ(activityMenuIsMore(cases[i].a, "42", cases[i].manager), cases[i].more) << i;
  }
  // A viewer not signed in owns nothing, even an activity without an owner.
  EXPECT_TRUE(activityMenuEntries(make(S::ongoing, "", false), "", false).empty());
  EXPECT_EQ(activityMenuEntryText(E::unfavorite), "Unfavorite");
  EXPECT_EQ(activityMenuEntryText(E::end), "End Activity");
}

}  // namespace
}  // namespace korvella::activity
