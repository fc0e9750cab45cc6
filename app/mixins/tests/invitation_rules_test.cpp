// The invitation screens' decisions: the typed join text, the card by kind and relation, the error texts, the
// refused group join, the pause choice and countdown, the code row's deadline and the QR page's texts.
#include <gtest/gtest.h>

#include "app/mixins/invitation_rules.h"
#include "business_layer/src/utils/tests/link_test_hosts.h"

namespace korvella::mixins {
namespace {

// A link must have this environment's host and exactly one path segment that is itself a valid
// code. Nothing is trimmed or repaired: a space on either side, a trailing slash, a second segment
// or an encoded slash makes the whole text invalid.
TEST(InvitationRules, JoinTextIsALinkOfThisEnvironmentOrABareCode) {
  // Has to run before the table is checked, as it decides which host counts as this environment's
  // own.
  bl::testing::installLinkTestHosts();
  const std::pair<const char*, std::optional<QString>> rows[] = {
      {"pWdrQev", QString("pWdrQev")},
      {"https://inv-prod.example/pWdrQev", QString("pWdrQev")},
      {"with_under_9", QString("with_under_9")},
      {"a-b", std::nullopt},
      {"a.b", std::nullopt},
      {" pWdrQev", std::nullopt},
      {"pWdrQev ", std::nullopt},
      {"https://inv-prod.example/pWdrQev/", std::nullopt},
      {"https://inv-prod.example/a/b", std::nullopt},
      {"https://inv-dev.example/pWdrQev", std::nullopt},
      {"https://inv-prod.example.evil.example/x", std::nullopt},
      {"https://inv-prod.example/a%2Fb", std::nullopt},
      {"https://inv-prod.example/", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, code] : rows) EXPECT_EQ(joinCodeFromInput(QString::fromUtf8(text)), code) << text;
}

// The same info object is filled step by step, so the last kind check sees both a community and a
// group and shows that the group wins.
TEST(InvitationRules, KindErrorTextsAndUserCardButton) {
  api::CodeInfoResult info;
  EXPECT_EQ(invitationKind(info), InvitationKind::user);
  info.community = models::CommunityStruct{};
  EXPECT_EQ(invitationKind(info), InvitationKind::community);
  info.group = api::GetDirectMessageResult{};
  EXPECT_EQ(invitationKind(info), InvitationKind::groupChat);

  EXPECT_EQ(invitationErrorText(3100), "The invitation link is invalid or has expired");
  EXPECT_EQ(invitationErrorText(3200), "User does not exist");
  EXPECT_EQ(invitationErrorText(1000), "The network has malfunctioned, please try refreshing or returning");
  // A failure without a service code gets the same general text as an unlisted one.
  EXPECT_EQ(invitationErrorText(std::nullopt), invitationErrorText(1000));

  // A missing count is shown as 1, not 0; the trailing space belongs to the text.
  EXPECT_EQ(communityMemberCountText(std::nullopt), "1 ");
  EXPECT_EQ(communityMemberCountText(42), "42 ");

  using R = models::RelationType;
  // Looking at one's own card overrides the relation, so no button appears even for a friend. A
  // received request offers the same button as a stranger.
  const std::tuple<bool, R, UserCardButton> buttons[] = {
      {true, R::friend_, UserCardButton::none},
      {false, R::friend_, UserCardButton::sendMessage},
      {false, R::friendRequestSent, UserCardButton::requestSent},
      {false, R::stranger, UserCardButton::addFriend},
      {false, R::friendRequestReceived, UserCardButton::addFriend},
  };
  for (const auto& [self, relation, button] : buttons) EXPECT_EQ(userCardButton(self, relation), button);
}

// Four service codes have an ending of their own; the last two rows show that others fall back to
// the toast.
TEST(InvitationRules, RefusedGroupJoinEndsByServiceCode) {
  const std::pair<int, GroupJoinRefusal> rows[] = {
      {2402, GroupJoinRefusal::noLongerExists}, {2407, GroupJoinRefusal::limitReached},
      {2411, GroupJoinRefusal::applyPage},      {2412, GroupJoinRefusal::appliedPage},
      {2400, GroupJoinRefusal::toasted},        {3100, GroupJoinRefusal::toasted},
  };
  for (const auto& [code, ending] : rows) EXPECT_EQ(groupJoinRefusal(code), ending) << code;
}

TEST(InvitationRules, PauseChoiceAndCountdown) {
  // Flattens the options into one string, so a single comparison covers their number, order, hours
  // and titles.
  const auto titles = [](bool running) {
    QStringList out;
    for (const PauseOption& o : pauseOptions(running)) out << QString::number(o.hours) + "=" + o.title;
    return out.join("|");
  };
  EXPECT_EQ(titles(false), "2=2 Hours|4=4 Hours|8=8 Hours|12=12 Hours|24=24 Hours");
  // A running pause puts the cancel row, with 0 hours, ahead of the five usual choices.
  EXPECT_EQ(titles(true), "0=Cancel the suspended invitation|2=2 Hours|4=4 Hours|8=8 Hours|12=12 Hours|24=24 Hours");

  const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000);
  // No end, an invalid time and a past time all mean that invites are open, with no subtitle. An
  // end equal to now still counts as paused and shows 00:00:00, so the rows open only after that
  // moment.
  const struct {
    std::optional<QDateTime> pausedAt;
    bool enabled;
    QString subtitle;
  } rows[] = {
      {std::nullopt, true, ""},
      {QDateTime(), true, ""},
      {now.addSecs(-1), true, ""},
      {QDateTime::fromSecsSinceEpoch(0), true, ""},
      {now.addSecs(3661), false, "Remaining time: 01:01:01"},
      {now.addSecs(7200), false, "Remaining time: 02:00:00"},
      {now, false, "Remaining time: 00:00:00"},
  };
  for (const auto& row : rows) {
    const PauseState state = pauseStateAt(row.pausedAt, now);
    EXPECT_EQ(state.enabled, row.enabled) << row.subtitle.toStdString();
    EXPECT_EQ(pauseSubtitle(state), row.subtitle);
  }
  // The rows come back once the pause end has passed, a second later.
  EXPECT_TRUE(pauseStateAt(now.addSecs(5), now.addSecs(6)).enabled);
}

TEST(InvitationRules, CodeRowDeadlineAndQrTexts) {
  api::ManagerInviteCodeListElement code;
  code.maxAge = 0;
  // An age of 0 means the code does not expire, so no expiry time needs to be set.
  EXPECT_EQ(inviteDeadlineText(code, QLocale(QLocale::English)), "Invitation Deadline : never");
  code.maxAge = 86400;
  // Noon in local time, converted to seconds and back, keeps the calendar day the same whatever
  // the machine's time zone.
  code.expiredAt = QDateTime(QDate(2026, 3, 5), QTime(12, 0)).toSecsSinceEpoch();
  EXPECT_EQ(inviteDeadlineText(code, QLocale(QLocale::English)), "Invitation Deadline : Mar 5, 2026");

  std::optional<api::CodeInfoResult> info;
  EXPECT_EQ(qrCodeTitle(info), "");
  info.emplace();
  EXPECT_EQ(qrCodeTitle(info), "");
  info->group = api::GetDirectMessageResult{};
  EXPECT_EQ(qrCodeTitle(info), "Group Chat QR Code");
  // The group is still set, so both are present and the community decides the title, the reverse
  // of the order in invitationKind.
  info->community = models::CommunityStruct{};
  EXPECT_EQ(qrCodeTitle(info), "Community QR Code");

  // The count gets a thousands separator, 1 takes the singular, and a missing count reads as 0
  // with the plural.
  const struct {
    std::optional<int64_t> count;
    const char* before;
    const char* highlight;
    const char* after;
  } lines[] = {{1234, "", "1,234", " Members"}, {1, "", "1", " Member"}, {std::nullopt, "", "0", " Members"}};
  for (const auto& l : lines) {
    // The line carries marks around the number; splitting at them gives the parts before, inside
    // and after, so 1234 yields "", "1,234" and " Members".
    const HighlightedText t = splitHighlight(qrMemberLine(l.count));
    EXPECT_EQ(t.before, l.before);
    EXPECT_EQ(t.highlight, l.highlight);
    EXPECT_EQ(t.after, l.after);
  }
  // Text without marks ends up whole in the first part and leaves the highlight empty.
  const HighlightedText plain = splitHighlight("no marks");
  EXPECT_EQ(plain.before, "no marks");
  EXPECT_EQ(plain.highlight, "");
}

}  // namespace
}  // namespace korvella::mixins
