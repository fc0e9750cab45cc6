/*
 * Checks the rules that turn a conversation's input into what its row shows, along with the
 * helpers for times, user tokens and scroll offsets. Most row tests start from direct(), a
 * complete conversation with a partner and a last message, and change only the fields they are
 * about. Times and geometry are passed in as fixed values, so results do not depend on when or
 * where the tests run. Tables print the case at hand on failure and carry on with the next.
 */
#include <gtest/gtest.h>

#include "app/pages/chat/list/src/dm_list_rules.h"
#include "data_access_layer/src/models/identifiers.h"

namespace {

using namespace korvella;
using chat::DmRowInput;
using chat::DmRowStatus;
using models::ChannelType;

// A message id created at `ms` since the epoch.
int64_t idAt(int64_t ms) { return (ms - models::Snowflake::kEpochMs) << 22; }

// The channel id matches the key that draft() uses, and the partner's id matches the recipient.
DmRowInput direct(std::string text = "hello") {
  DmRowInput in;
  in.dm = models::DmChannelStruct{};
  in.dm->channelId = "10";
  in.dm->recipient = "7";
  in.partner = models::UserStruct{};
  in.partner->userId = "7";
  in.partner->nickname = "Mira";
  in.last = boxes::LastMessageState{idAt(1750000000000), std::move(text), "7", 0};
  return in;
}

db::Draft draft(std::string content) {
  db::Draft d;
  d.key = "10";
  d.content = std::move(content);
  return d;
}

// Ignores the content and answers a fixed text, so "rich body" in a preview shows that this
// callback supplied it.
QString richPreview(const models::RichTextContent&) { return QStringLiteral("rich body"); }

TEST(DmRow, Previews) {
  struct Case {
    const char* name;
    std::function<void(DmRowInput&)> setup;
    bool selected;
    QString preview;
    bool isDraft;
  };
  // The cases also fix the order of precedence: a usable draft beats the blocked text and the
  // message, unless the conversation is open. A blank or undecodable draft falls back to the
  // message instead of leaving the preview empty. A rich-text draft's title goes before its body.
  const std::vector<Case> cases{
      {"line breaks fold into one space", [](DmRowInput& in) { in.last->text = "a\r\n\nb\nc"; }, false, "a b c", false},
      {"a draft replaces the message, marked", [](DmRowInput& in) { in.draft = draft("  half\nwritten "); }, false,
       "half written", true},
      {"the open conversation shows its message", [](DmRowInput& in) { in.draft = draft("half"); }, true, "hello",
       false},
      {"a blank draft is none", [](DmRowInput& in) { in.draft = draft(" \n "); }, false, "hello", false},
      {"rich-text draft: its title",
       [](DmRowInput& in) { in.richDraft = draft(R"({"content":[{"insert":"x\n"}],"title":"Plan"})"); }, false, "Plan",
       true},
      {"rich-text draft without title: the message text",
       [](DmRowInput& in) { in.richDraft = draft(R"({"content":[{"insert":"x\n"}]})"); }, false, "rich body", true},
      {"undecodable rich-text draft is none", [](DmRowInput& in) { in.richDraft = draft("{not json"); }, false, "hello",
       false},
      {"blocked author", [](DmRowInput& in) { in.authorBlocked = true; }, false, "[This message has been blocked]",
       false},
      {"a draft wins over the blocked text",
       [](DmRowInput& in) {
         in.authorBlocked = true;
         in.draft = draft("mine");
       },
       false, "mine", true},
      {"service channel: first line without its heading mark",
       [](DmRowInput& in) {
         in.dm->type = ChannelType::systemMessage;
         // Unlike an ordinary message, whose line breaks become spaces, this one loses all that
         // follows its first line.
         in.last->text = "# Welcome\nsecond";
       },
       false, "Welcome", false},
      {"unrevealed self-destruct of others",
       [](DmRowInput& in) { in.last->flags = boxes::LastMessageState::unrevealedDestruct; }, false, "[Hidden Content]",
       false},
  };
  for (const auto& c : cases) {
    DmRowInput in = direct();
    c.setup(in);
    const auto row = chat::dmRow(in, c.selected, richPreview);
    // True in every case because direct() always has a last message, even where a draft supplies
    // the text.
    EXPECT_TRUE(row.hasPreview) << c.name;
    EXPECT_EQ(row.preview, c.preview) << c.name;
    EXPECT_EQ(row.isDraft, c.isDraft) << c.name;
  }
}

TEST(DmRow, UserTokensInThePreviewShowNames) {
  const std::map<std::string, QString> names{{"100000000000000009", "Chen"}, {"100000000000000010", "Bea"}};
  struct Case {
    const char* text;
    QString preview;
  };
  // An author token shows the bare name, a mention puts "@" before it. An unknown author goes
  // together with the colon and space after it; an unknown mention leaves nothing, hence the two
  // spaces in "ask  later". The other token kinds stay as written, even with an id that has a
  // name.
  const Case cases[] = {
      {"@{@100000000000000009}: Meet at eight", "Chen: Meet at eight"},
      {"@{@100000000000000009}: hi @{!100000000000000010} and @{!100000000000000010}", "Chen: hi @Bea and @Bea"},
      {"@{@100000000000000099}: from someone not loaded", "from someone not loaded"},
      {"ask @{!100000000000000099} later", "ask  later"},
      {"@{&100000000000000009} and ${#100000000000000009} stay",
       "@{&100000000000000009} and ${#100000000000000009} stay"},
  };
  for (const auto& c : cases) {
    DmRowInput in = direct(c.text);
    in.userNames = names;
    EXPECT_EQ(chat::dmRow(in, false, richPreview).preview, c.preview) << c.text;
  }
  // Ids come in order of first appearance without repeats: 9, 8, then 9 again is dropped, and the
  // "&" token's 7 is not a user.
  EXPECT_EQ(chat::previewUserIds("@{@9}: @{!8} @{!9} @{&7}"), (std::vector<std::string>{"9", "8"}));
}

TEST(DmRow, NoLastMessageMeansNoPreviewEvenWithADraft) {
  DmRowInput in = direct();
  in.last.reset();
  in.draft = draft("half");
  in.draftTime = QDateTime::fromMSecsSinceEpoch(1760000000000, Qt::UTC);
  const auto row = chat::dmRow(in, false, richPreview);
  EXPECT_FALSE(row.hasPreview);
  // The time does not depend on the preview: with no message, the draft's time alone is enough.
  ASSERT_TRUE(row.time);
  EXPECT_EQ(*row.time, *in.draftTime);
}

TEST(DmRow, StatusBadgeAndEmptyRows) {
  DmRowInput in = direct();
  in.last->flags = boxes::LastMessageState::failed;
  in.unread = 120;
  in.badgeFlag = true;
  auto row = chat::dmRow(in, false, richPreview);
  EXPECT_EQ(row.status, DmRowStatus::failed);
  // The row keeps the full count; shortening it for display is not done here.
  EXPECT_EQ(row.badgeCount, 120);
  // The flag is set, but a count takes precedence over the dot.
  EXPECT_FALSE(row.badgeDot);

  in.last->flags = boxes::LastMessageState::sending;
  // badgeFlag is still true from above, so a zero count is all it takes to turn the badge into a
  // dot.
  in.unread = 0;  // muted with unread messages: flagged without a count
  row = chat::dmRow(in, false, richPreview);
  EXPECT_EQ(row.status, DmRowStatus::sending);
  EXPECT_TRUE(row.badgeDot);

  in.draft = draft("x");  // a draft preview has no send status
  EXPECT_EQ(chat::dmRow(in, false, richPreview).status, DmRowStatus::none);

  DmRowInput noPartner = direct();
  noPartner.partner.reset();
  // A direct conversation cannot be shown without its partner, whereas the group below needs only
  // its channel name.
  EXPECT_EQ(chat::dmRow(noPartner, false, richPreview).kind, chat::DmRowKind::empty);
  DmRowInput group = direct();
  group.partner.reset();
  group.dm->type = ChannelType::groupChat;
  group.dm->name = "Crew";
  const auto g = chat::dmRow(group, false, richPreview);
  EXPECT_EQ(g.kind, chat::DmRowKind::group);
  EXPECT_EQ(g.title, "Crew");
  EXPECT_EQ(g.menu, chat::DmRowMenu::group);
  group.dm->type = ChannelType::circleNotice;
  // Both a partner and the name "Crew" are present here, so the title checked below can come from
  // neither.
  group.partner = direct().partner;
  const auto notice = chat::dmRow(group, false, richPreview);
  EXPECT_EQ(notice.title, "Interaction Notification");
  EXPECT_EQ(notice.menu, chat::DmRowMenu::none);
}

TEST(DmRow, ThePhoneShowsOnlyForAGroupWithARunningCall) {
  struct Case {
    ChannelType type;
    bool inCall;
    bool phone;
  };
  // Crossing type with call state shows that neither is enough alone: a group without a call has
  // no phone, nor has a direct or crypto channel during one.
  for (const Case& c : {Case{ChannelType::groupChat, true, true}, Case{ChannelType::groupChat, false, false},
                        Case{ChannelType::directMessage, true, false}, Case{ChannelType::crypto, true, false}}) {
    DmRowInput in = direct();
    in.dm->type = c.type;
    in.inCall = c.inCall;
    EXPECT_EQ(chat::dmRow(in, false, richPreview).phone, c.phone) << int(c.type) << " " << c.inCall;
  }
}

TEST(DmRowTime, LaterOfMessageAndDraftAndNothingForIdZero) {
  const auto at = [](int64_t ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); };
  const boxes::LastMessageState last{idAt(1750000000000), "x", "7", 0};
  // idAt() and the row time undo each other: the id made from 1750000000000 gives that same
  // millisecond back.
  EXPECT_EQ(chat::dmRowTime(last, std::nullopt), at(1750000000000));
  EXPECT_EQ(chat::dmRowTime(last, at(1760000000000)), at(1760000000000));
  // An older draft does not pull the time back behind the message.
  EXPECT_EQ(chat::dmRowTime(last, at(1740000000000)), at(1750000000000));
  // Id 0 encodes 2024-06-30 17:00 UTC, not the epoch: it counts as no time.
  const boxes::LastMessageState zero{0, "x", "7", 0};
  EXPECT_FALSE(chat::dmRowTime(zero, std::nullopt));
  EXPECT_EQ(chat::dmRowTime(zero, at(1760000000000)), at(1760000000000));
  // A draft time at the epoch counts as no time either, although a draft alone can give one.
  EXPECT_FALSE(chat::dmRowTime(std::nullopt, at(0)));
  EXPECT_FALSE(chat::dmRowTime(std::nullopt, std::nullopt));
}

TEST(HumanFriendlyRelatively, Rules) {
  // Thursday 2026-12-17 15:30 local time.
  const QDateTime now(QDate(2026, 12, 17), QTime(15, 30));
  struct Case {
    QDateTime time;
    QString text;
  };
  // Times in the future read as "Just Now", and units round down: 0:05 to 15:30 is 15 hours 25
  // minutes, so 15 hours. The day before reads as "Yesterday" though 9:07 is over 30 hours back.
  // Monday falls in the same week as this Thursday and shows its weekday; the Saturday before
  // shows month and day. Hours have no leading zero.
  const std::vector<Case> cases{
      {now.addSecs(-30), "Just Now"},
      {now.addSecs(3600), "Just Now"},
      {now.addSecs(-60), "1 minute ago"},
      {now.addSecs(-59 * 60), "59 minutes ago"},
      {now.addSecs(-3600), "1 hour ago"},
      {QDateTime(QDate(2026, 12, 17), QTime(0, 5)), "15 hours ago"},
      {QDateTime(QDate(2026, 12, 16), QTime(9, 7)), "Yesterday 9:07"},
      {QDateTime(QDate(2026, 12, 14), QTime(8, 0)), "Monday 8:00"},
      {QDateTime(QDate(2026, 12, 12), QTime(8, 0)), "12/12 8:00"},  // Saturday of last week
      {QDateTime(QDate(2025, 3, 2), QTime(8, 0)), "3/2/2025"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chat::humanFriendlyRelatively(c.time, now, false), c.text) << c.text.toStdString();
  // With the last argument true, a date from another year also gets its time of day.
  EXPECT_EQ(chat::humanFriendlyRelatively(QDateTime(QDate(2025, 3, 2), QTime(8, 0)), now, true), "3/2/2025 8:00");
}

TEST(DmScrollTarget, BringsTheRowWhollyIntoView) {
  // Rows are 54 high with 4 between them, below 92 of space at the top, which gives the step of
  // 58.
  const chat::DmListGeometry g{54, 4, 92};
  // Rows start at 92 + i * 58. Viewport 300 high.
  EXPECT_FALSE(chat::dmScrollTarget(g, 0, 0, 300, 0, 5000));  // 92..146 visible
  // Row 10 spans 672 to 726, so the least scroll that shows its end is 726 - 300 = 426.
  EXPECT_DOUBLE_EQ(*chat::dmScrollTarget(g, 10, 0, 300, 0, 5000), 426);
  // Row 2 starts at 92 + 2 * 58 = 208.
  EXPECT_DOUBLE_EQ(*chat::dmScrollTarget(g, 2, 1000, 300, 0, 5000), 208);             // above: becomes the first row
  // The row spans 208 to 262 and the view starts at 220, so 12 units are hidden. The fallback of
  // -1 makes a missing target fail the comparison instead of reading an empty optional.
  EXPECT_DOUBLE_EQ(chat::dmScrollTarget(g, 2, 220, 300, 0, 5000).value_or(-1), 208);  // partly cut at the top
  // Row 40 ends at 2466 and would need 2166, which is past the largest offset of 1000.
  EXPECT_DOUBLE_EQ(*chat::dmScrollTarget(g, 40, 0, 300, 0, 1000), 1000);              // clamped to the extent
  // A negative index stands for no row, so there is nothing to scroll to.
  EXPECT_FALSE(chat::dmScrollTarget(g, -1, 0, 300, 0, 1000));
}

}  // namespace
