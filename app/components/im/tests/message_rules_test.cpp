/*
 * Checks the rules that decide how a message row looks and what it offers: merging, corners, row
 * kinds, shown text, menus, covers and link clicks. Most tests are tables in which each case
 * applies one small change to a fresh message from msg(), so a wrong answer points at that change.
 * The rules are plain functions of the message and a few flags. Process-wide state such as the TZ
 * variable, the own user id, the visited community and the toast port is put back at the end of
 * the test that changes it, because later tests in the same process would see it.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <tuple>

#include "app/components/identity/src/user_info_opener.h"
#include "app/components/im/src/im_rows.h"
#include "app/components/im/src/message_rules.h"
#include "app/inlines/base_inline.h"
#include "app/utils/opening/channel_opener.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "business_layer/src/utils/tests/link_test_hosts.h"

using namespace korvella;
using namespace korvella::im;
using models::MessageStruct;
using models::MessageType;
using models::SendStatus;

namespace {

// Midday keeps the offsets used here, from an hour back to six minutes on, inside one calendar
// day, so the date never decides a case by accident.
const QDateTime kNoon(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);

// Id, second argument and content are the same for each message made here, so two of them differ
// only in author, time and type until a test changes more.
MessageStruct msg(const char* author, QDateTime time, MessageType type = MessageType::text) {
  MessageStruct m(1, "111111111", "hi", time);
  m.author = author;
  m.type = type;
  return m;
}

// Only the content type is filled in, so the rules tested with it have to work without a name,
// size or local file.
models::AttachmentPtr attachment(const char* contentType) {
  auto a = std::make_shared<models::AttachmentStruct>();
  a->contentType = contentType;
  return a;
}

// Each case starts from a pair with one author and 60 s between the messages, so a false comes
// from the case's own change. The time limit is exclusive: 359 s still merges, 360 s does not, and
// a negative gap of an hour counts as within it.
TEST(MergeRule, Table) {
  // Adding 60 s gives 00:00:30 on 11 March. The gap is far below six minutes, so only the change
  // of date can part the two messages.
  const QDateTime beforeMidnight(QDate(2026, 3, 10), QTime(23, 59, 30), Qt::LocalTime);
  struct Case {
    const char* name;
    // Takes both messages because some rules look at the upper one (recalled, system type) and
    // others at the lower one (reply, time).
    std::function<void(MessageStruct& prev, MessageStruct& cur)> change;
    bool merges;
  };
  const Case cases[] = {
      {"same author, 5 min 59 s", [](auto&, auto& c) { c.time = kNoon.addSecs(359); }, true},
      {"same author, 6 min", [](auto&, auto& c) { c.time = kNoon.addSecs(360); }, false},
      {"earlier than the previous", [](auto&, auto& c) { c.time = kNoon.addSecs(-3600); }, true},
      {"over midnight",
       [&](auto& p, auto& c) {
         p.time = beforeMidnight;
         c.time = beforeMidnight.addSecs(60);
       },
       false},
      {"other author", [](auto&, auto& c) { c.author = "800000002"; }, false},
      {"reply", [](auto&, auto& c) { c.referenceId = 42; }, false},
      {"under a recalled message", [](auto& p, auto&) { p.retractId = "800000001"; }, false},
      {"under a system message", [](auto& p, auto&) { p.type = MessageType::userJoin; }, false},
      {"under the system user",
       [](auto& p, auto& c) {
         // Both authors become "2", so the same-author rule is met and the refusal has to come
         // from the id itself.
         p.author = "2";
         c.author = "2";
       },
       false},
  };
  for (const auto& c : cases) {
    MessageStruct prev = msg("800000001", kNoon);
    MessageStruct cur = msg("800000001", kNoon.addSecs(60));
    c.change(prev, cur);
    EXPECT_EQ(shouldMergeMessage(&prev, cur), c.merges) << c.name;
  }
  // A null previous message is valid input and stands for the top of the list, where there is
  // nothing to merge with.
  EXPECT_FALSE(shouldMergeMessage(nullptr, msg("800000001", kNoon)));
}

// The kept offsets follow the zone across its changes of offset and a change of TZ itself.
TEST(LocalTime, AgreesWithTheLibraryAcrossOffsetChanges) {
  const QByteArray before = qgetenv("TZ");
  // An unset TZ and an empty one both read as an empty array, yet to the C library the first means
  // the system's zone and the second UTC. The flag keeps them apart when the value is put back.
  const bool had = qEnvironmentVariableIsSet("TZ");
  const QDateTime springBerlin(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC);   // 02:00 local becomes 03:00
  const QDateTime autumnBerlin(QDate(2026, 10, 25), QTime(1, 0), Qt::UTC);  // 03:00 local becomes 02:00
  const QDateTime springAdelaide(QDate(2026, 10, 3), QTime(16, 30), Qt::UTC);  // half-hour zone
  for (const char* zone : {"Europe/Berlin", "Australia/Adelaide", "Asia/Kathmandu", "UTC"}) {
    qputenv("TZ", zone);
    // Changing the variable alone is not enough: tzset() makes the C library read it again, which
    // localtime_r() is not required to do by itself.
    tzset();
    // Each zone also gets the instants at which the other zones change, so an offset kept from the
    // zone before would show up as a wrong local time.
    for (const QDateTime& around : {springBerlin, autumnBerlin, springAdelaide}) {
      for (int minutes = -61; minutes <= 61; minutes += 1) {
        // Walks over the change minute by minute, a little more than an hour to each side. The 7 s
        // keep the samples off the full minute: minute -1 lies 53 s before the change, minute 0
        // lies 7 s after it.
        const QDateTime t = around.addSecs(minutes * 60 + 7);
        const QDateTime local = localTime(t);
        const QDateTime expected = t.toLocalTime();
        ASSERT_EQ(local.date(), expected.date()) << zone << " " << qPrintable(t.toString(Qt::ISODate));
        ASSERT_EQ(local.time(), expected.time()) << zone << " " << qPrintable(t.toString(Qt::ISODate));
        // Date and time alone cannot tell the repeated autumn hour apart: in Berlin 00:30 UTC and
        // 01:30 UTC both read 02:30. The instant itself must survive too.
        ASSERT_EQ(local.toMSecsSinceEpoch(), t.toMSecsSinceEpoch());
      }
    }
  }
  // An invalid time has to stay invalid instead of turning into some real date.
  EXPECT_FALSE(localTime(QDateTime()).isValid());
  if (had) qputenv("TZ", before); else qunsetenv("TZ");
  tzset();
}

// Messages a, b and c form a run of one author at 30 s steps, and the other author ends it. A
// radius drops from 12 to 4 where the run goes on: the first number belongs to the side of the
// previous message, the third to the side of the next. The second and fourth stay at 12
// throughout.
TEST(BubbleCorners, Table) {
  const MessageStruct a = msg("800000001", kNoon);
  const MessageStruct b = msg("800000001", kNoon.addSecs(30));
  const MessageStruct c = msg("800000001", kNoon.addSecs(60));
  const MessageStruct other = msg("800000002", kNoon.addSecs(90));
  EXPECT_EQ(getBorderRadius(nullptr, a, &other, false), (BorderRadius{12, 12, 12, 12}));  // single
  EXPECT_EQ(getBorderRadius(nullptr, a, &b, false), (BorderRadius{12, 12, 4, 12}));       // first of a run
  EXPECT_EQ(getBorderRadius(&a, b, &c, false), (BorderRadius{4, 12, 4, 12}));             // middle
  EXPECT_EQ(getBorderRadius(&b, c, &other, false), (BorderRadius{4, 12, 12, 12}));        // last
  // The same neighbours as in the middle case, so it is the last argument alone that brings back
  // four full corners.
  EXPECT_EQ(getBorderRadius(&a, b, &c, true), (BorderRadius{12, 12, 12, 12}));            // attachment
}

// Item and bubble are checked side by side because neither follows from the other: RowItem::full
// has a bubble for text but none for audio, a lone sticker or a join, while a recalled message
// keeps its bubble.
TEST(ItemChoice, Table) {
  struct Case {
    const char* name;
    std::function<void(MessageStruct&)> change;
    RowItem item;
    bool bubbled;
  };
  const Case cases[] = {
      {"text", [](auto&) {}, RowItem::full, true},
      {"start", [](auto& m) { m.type = MessageType::start; }, RowItem::start, false},
      {"friend", [](auto& m) { m.type = MessageType::friend_; }, RowItem::becomeFriends, false},
      {"group join", [](auto& m) { m.type = MessageType::groupJoin; }, RowItem::groupChatText, false},
      {"tips", [](auto& m) { m.type = MessageType::tips; }, RowItem::commonTips, false},
      {"timer", [](auto& m) { m.type = MessageType::selfDestructDurationChanged; },
       RowItem::selfDestructDurationChanged, false},
      {"system author",
       [](auto& m) {
         // The author outranks the type here: files from "2" become tips. The next case shows the
         // exception, as userJoin from the same author stays a full row.
         m.author = "2";
         m.type = MessageType::files;
       },
       RowItem::tips, false},
      {"system author join",
       [](auto& m) {
         m.author = "2";
         m.type = MessageType::userJoin;
       },
       RowItem::full, false},
      {"userJoin", [](auto& m) { m.type = MessageType::userJoin; }, RowItem::full, false},
      {"recalled reply",
       [](auto& m) {
         // Sets both a recall and a reference to prove the order: the recall is judged first, so
         // the quote no longer counts.
         m.retractId = "800000001";
         m.referenceId = 9;
       },
       RowItem::recalled, true},
      {"sticker only", [](auto& m) { m.attachments = std::vector{attachment("image/sticker")}; }, RowItem::full, false},
      {"audio with caption", [](auto& m) { m.type = MessageType::audio; }, RowItem::full, false},
  };
  for (const auto& c : cases) {
    MessageStruct m = msg("800000001", kNoon);
    c.change(m);
    EXPECT_EQ(rowItem(m), c.item) << c.name;
    EXPECT_EQ(isBubbled(m), c.bubbled) << c.name;
  }
  MessageStruct audio = msg("800000001", kNoon, MessageType::audio);
  EXPECT_EQ(bodyItem(audio), BodyItem::text);
  // The body follows the content, not the audio type: with "hi" there is a text body, and with the
  // text gone there is none.
  audio.content.clear();
  EXPECT_EQ(bodyItem(audio), BodyItem::none);
}

// A row reused for another message of its shape keeps its parts; the shape follows what the row shows first.
TEST(RowShape, Table) {
  auto reaction = std::make_shared<models::ReactionStruct>();
  const std::pair<std::function<void(MessageStruct&)>, RowShape> cases[] = {
      {[](auto&) {}, RowShape::text},
      {[](auto& m) { m.referenceId = 9; }, RowShape::reply},
      {[&](auto& m) { m.reactions = std::vector{reaction}; }, RowShape::footer},
      {[](auto& m) { m.pinId = "5"; }, RowShape::footer},
      {[&](auto& m) {
         // Where a quote and reactions meet, the quote decides the shape, since the footer case
         // above has the same reactions and no reference.
         m.referenceId = 9;
         m.reactions = std::vector{reaction};
       },
       RowShape::reply},
      {[](auto& m) { m.attachments = std::vector{attachment("image/png")}; }, RowShape::content},
      {[](auto& m) {
         // A reference does not always make a reply shape: with the text gone and an image left,
         // the row counts as content.
         m.referenceId = 9;
         m.content.clear();
         m.attachments = std::vector{attachment("image/png")};
       },
       RowShape::content},
      {[](auto& m) { m.type = MessageType::files; }, RowShape::content},
      {[](auto& m) { m.type = MessageType::start; }, RowShape::notice},
      {[](auto& m) {
         // A recall also beats the reference here, which keeps the shape in step with the recalled
         // item that rowItem() gives for the same message.
         m.retractId = "800000001";
         m.referenceId = 9;
       },
       RowShape::notice},
  };
  int i = 0;
  for (const auto& [change, shape] : cases) {
    MessageStruct m = msg("800000001", kNoon);
    change(m);
    EXPECT_EQ(rowShape(m), shape) << "case " << i++;
  }
}

// Only a bubble of text (quoted, with reactions or pinned perhaps) takes the list's lean row; anything it cannot
// draw goes to the general one.
TEST(TextBubbleRow, Table) {
  auto reaction = std::make_shared<models::ReactionStruct>();
  // An emoji name inside a sentence keeps the lean row, but the same name as the entire text does
  // not, and neither does a text with a web link. A failed send is no reason to leave the lean
  // row. The second value is the expected answer.
  const std::pair<std::function<void(MessageStruct&)>, bool> cases[] = {
      {[](auto&) {}, true},
      {[](auto& m) { m.content = "Thanks @{!800000002} [thumbs_up] **bold**"; }, true},
      {[](auto& m) { m.sendStatus = SendStatus::failed; }, true},
      {[](auto& m) { m.referenceId = 9; }, true},
      {[&](auto& m) { m.reactions = std::vector{reaction}; }, true},
      {[](auto& m) { m.pinId = "5"; }, true},
      {[](auto& m) { m.attachments = std::vector{attachment("image/png")}; }, false},
      {[](auto& m) { m.type = MessageType::audio; }, false},
      {[](auto& m) { m.type = MessageType::userJoin; }, false},
      {[](auto& m) { m.retractId = "800000001"; }, false},
      {[](auto& m) { m.content = "[thumbs_up]"; }, false},
      {[](auto& m) { m.content = "see https://example.org/page"; }, false},
      {[](auto& m) { m.flags = 8; }, false},
      {[](auto& m) { m.flags = 1; }, false},
      {[](auto& m) { m.destructDuration = std::chrono::seconds(30); }, false},
      // A text longer than a bubble shows at once keeps the lean row, which has its own "Read more".
      {[](auto& m) { m.content = std::string(size_t(kBubbleTextLimit) * 3, 'a'); }, true},
  };
  int i = 0;
  for (const auto& [change, lean] : cases) {
    MessageStruct m = msg("800000001", kNoon);
    change(m);
    EXPECT_EQ(isTextBubbleRow(m), lean) << "case " << i++;
  }
}

TEST(LeftColumnAndMenu, Table) {
  MessageStruct m = msg("800000001", kNoon);
  m.sendStatus = SendStatus::sending;
  // The second argument gates the spinner: the same sending message shows it with true and nothing
  // with false.
  EXPECT_EQ(leftColumn(m, true, false), LeftColumn::spinner);
  EXPECT_EQ(leftColumn(m, false, false), LeftColumn::none);
  // This status counts as sending but shows no spinner even where the gate is open.
  m.sendStatus = SendStatus::sendingWithoutLoading;
  EXPECT_EQ(leftColumn(m, true, false), LeftColumn::none);
  m.sendStatus = SendStatus::failed;
  EXPECT_EQ(leftColumn(m, true, false), LeftColumn::failure);
  EXPECT_EQ(leftColumn(m, true, true), LeftColumn::checkbox);  // multi-select wins over the failure icon
  // The arguments are the ones that do give a menu for a sent message below, so here the status
  // alone takes it away.
  for (auto s : {SendStatus::sending, SendStatus::failed, SendStatus::incomplete, SendStatus::reset}) {
    m.sendStatus = s;
    EXPECT_FALSE(hasDesktopMenu(m, false, true));
  }
  m.sendStatus = SendStatus::sent;
  // The one combination with a menu. The two lines after it flip one argument each, and either
  // flip is enough to remove it.
  EXPECT_TRUE(hasDesktopMenu(m, false, true));
  EXPECT_FALSE(hasDesktopMenu(m, true, true));
  EXPECT_FALSE(hasDesktopMenu(m, false, false));
}

TEST(TextItem, SingleEmojiEditMarkAndLinks) {
  // Comes before the text and link calls so that they run with the test's link hosts.
  bl::testing::installLinkTestHosts();
  EXPECT_EQ(singleEmoji("[ok]"), QString("ok"));
  // The match must cover the entire text: a blank on either side, a second emoji, upper case or an
  // empty name each give no result.
  for (const char* text : {" [ok]", "[ok] ", "[ok][ok]", "[OK]", "[]"}) EXPECT_FALSE(singleEmoji(text)) << text;

  MessageStruct m = msg("800000001", kNoon);
  m.isEdited = true;
  EXPECT_EQ(imTextContent(m), "hi" + inlines::FollowingMarkMd::marker());
  // The edited flag is still set, so the missing mark comes from the type: a call's text is shown
  // without it.
  m.type = MessageType::call;
  EXPECT_EQ(imTextContent(m), "hi");

  // A bubble lays out a bounded prefix; the record keeps the whole text.
  m.type = MessageType::text;
  m.isEdited = false;
  // 8,388,608 letters, each one byte in UTF-8 and one unit in UTF-16, so the byte length and the
  // shown length agree and only the limit decides where the cut falls.
  m.content = std::string(8 << 20, 'B');
  const QString shown = imTextContent(m);
  EXPECT_EQ(shown, QString(kBubbleTextLimit, QLatin1Char('B')) + QChar(0x2026));
  // Guards against shortening the message itself while preparing its shown text.
  EXPECT_EQ(m.content.size(), size_t(8 << 20));
  // A text of exactly the limit is complete, so no ellipsis follows it.
  EXPECT_EQ(bubbleText(std::string(size_t(kBubbleTextLimit), 'a')), QString(kBubbleTextLimit, QLatin1Char('a')));
  // A character outside the basic plane across the limit is left out whole, never halved.
  const std::string pair = "\xF0\x9F\x98\x80";  // one emoji: two UTF-16 units
  // The pair's first unit would take the last allowed place and its second unit would fall beyond
  // it. The cut therefore moves back by one, and the result is one unit shorter than an ordinary
  // cut text.
  const QString cut = bubbleText(std::string(size_t(kBubbleTextLimit) - 1, 'a') + pair + std::string(10, 'a'));
  EXPECT_EQ(cut, QString(kBubbleTextLimit - 1, QLatin1Char('a')) + QChar(0x2026));
  // Each step shows one limit more, up to the whole text; only then is nothing cut.
  const std::string steps(size_t(kBubbleTextLimit) * 2 + 5, 'c');
  // Asking for 9 parts gives the same as 3, so a count larger than the text needs does no harm.
  for (const auto& [parts, shownChars, cutAfter] :
       {std::tuple{1, kBubbleTextLimit, true}, {2, kBubbleTextLimit * 2, true}, {3, kBubbleTextLimit * 2 + 5, false},
        {9, kBubbleTextLimit * 2 + 5, false}}) {
    const QString text = bubbleText(steps, parts);
    EXPECT_EQ(text.left(shownChars), QString(shownChars, QLatin1Char('c'))) << parts;
    // The extra unit is the ellipsis, present exactly when bubbleTextCut() also reports a cut. The
    // two functions have to agree, or a row would offer more text where none is left.
    EXPECT_EQ(text.size(), shownChars + (cutAfter ? 1 : 0)) << parts;
    EXPECT_EQ(bubbleTextCut(steps, parts), cutAfter) << parts;
  }
  EXPECT_FALSE(bubbleTextCut(std::string(size_t(kBubbleTextLimit), 'a')));

  // The repeated link is listed once, at its first place, and the chat.example link is left out.
  // The order of the text is kept.
  EXPECT_EQ(
      previewLinks("a https://x.example/p b https://x.example/p https://chat.example/900000001/111111111/123456789 "
                   "https://y.example"),
      (QStringList{"https://x.example/p", "https://y.example"}));
}

TEST(Notices, Texts) {
  using std::chrono::hours;
  using std::chrono::minutes;
  // No duration means the timer is off. A duration is given in its largest whole unit with the
  // rest dropped: 90 minutes become 1 hour, 36 hours become 1 day, and 45 seconds stay seconds.
  EXPECT_EQ(selfDestructDurationChangedText(std::nullopt), "Turned off self-destruct timer");
  EXPECT_EQ(selfDestructDurationChangedText(minutes(90)), "Changed self-destruct timer to 1 hour");
  EXPECT_EQ(selfDestructDurationChangedText(hours(36)), "Changed self-destruct timer to 1 day");
  EXPECT_EQ(selfDestructDurationChangedText(std::chrono::seconds(45)), "Changed self-destruct timer to 45 seconds");
  // Both results fit the remainder of a division by ten: 12 gives 2, and 10 starts again at 0.
  EXPECT_EQ(welcomeIndex(12), 2);
  EXPECT_EQ(welcomeIndex(10), 0);

  MessageStruct m = msg("800000001", kNoon);
  // Editing again is offered when one id is author, recaller and viewer at once. The cases below
  // break that first through the viewer, then through the recaller.
  m.retractId = "800000001";
  EXPECT_TRUE(showEditAgain(m, "800000001"));
  EXPECT_FALSE(showEditAgain(m, "800000009"));  // a moderator's withdrawal
  m.retractId = "800000009";
  EXPECT_FALSE(showEditAgain(m, "800000009"));
  m.retractId = "800000001";
  // The ids match again, so the refusal comes from the attachment.
  m.attachments = std::vector{attachment("image/png")};
  EXPECT_FALSE(showEditAgain(m, "800000001"));
}

}  // namespace

namespace {
TEST(ConversationStart, SummaryGlyphAndControls) {
  // Both counts are present, so the separator appears. In the next two lines a count of zero drops
  // its part together with the separator.
  EXPECT_EQ(accessSummary(3, 2), QString::fromUtf8("3 members、2 roles"));
  EXPECT_EQ(accessSummary(5, 0), "5 members");
  EXPECT_EQ(accessSummary(0, 1), "1 roles");
  EXPECT_EQ(channelStartGlyph(false, false), 0xF1CA);
  EXPECT_EQ(channelStartGlyph(true, true), 0xF124);
  // The controls disappear for one combination only: the group is limited to its owner and the
  // viewer is someone else.
  EXPECT_FALSE(showGroupStartControls(false, true));  // a member of an owner-only group
  EXPECT_TRUE(showGroupStartControls(true, true));    // its owner
  EXPECT_TRUE(showGroupStartControls(false, false));
}

TEST(ConversationStart, KindOfADirectConversation) {
  using models::ChannelType;
  // With no channel type there is no kind, even if a partner is known. A direct message needs
  // both, and the empty string is the answer while either is lacking.
  EXPECT_EQ(conversationStartKind(std::nullopt, true), "");
  EXPECT_EQ(conversationStartKind(ChannelType::groupChat, false), "group");  // a group needs no partner
  EXPECT_EQ(conversationStartKind(ChannelType::directMessage, false), "");
  EXPECT_EQ(conversationStartKind(ChannelType::directMessage, true), "dm");
  EXPECT_EQ(conversationStartKind(ChannelType::crypto, true), "crypto");
}
}  // namespace

namespace {
TEST(SelfDestructCover, BlurRadius) {
  MessageStruct m = msg("800000002", kNoon);
  EXPECT_EQ(coverBlurRadius(m, false, true), 0);  // not self-destructing
  // From here on the message does self-destruct, so each later zero is due to the argument or type
  // changed in its own step.
  m.destructDuration = std::chrono::seconds(30);
  EXPECT_EQ(coverBlurRadius(m, false, true), 5);
  EXPECT_EQ(coverBlurRadius(m, true, true), 0);    // own
  EXPECT_EQ(coverBlurRadius(m, false, false), 0);  // outside the loaded window
  // With the text replaced by an image the radius rises from 5 to 20.
  m.content.clear();
  m.attachments = std::vector{attachment("image/png")};
  EXPECT_EQ(coverBlurRadius(m, false, true), 20);
  // Timer and image attachment are still in place, so the type alone takes the cover away.
  m.type = MessageType::audio;
  EXPECT_EQ(coverBlurRadius(m, false, true), 0);
}
}  // namespace

namespace {
TEST(SendStatus, CanResendOnlyWhileLocalFilesExist) {
  MessageStruct m = msg("800000001", kNoon);
  EXPECT_FALSE(bl::message_struct_x::canResend(m));  // sent
  m.sendStatus = SendStatus::failed;
  // A failed text has no files to look for, so the status is enough.
  EXPECT_TRUE(bl::message_struct_x::canResend(m));
  auto a = attachment("image/png");
  // The path of this source file serves as a file that exists, so it has to resolve from the
  // folder in which the test runs.
  a->localFile = QString(__FILE__);
  m.attachments = std::vector{a};
  EXPECT_TRUE(bl::message_struct_x::canResend(m));
  // The message holds the same attachment object, so this changes the message too. One lost file
  // is enough to refuse, although localFile is still there.
  a->localThumbnail = QString("/nonexistent/thumb.png");
  EXPECT_FALSE(bl::message_struct_x::canResend(m));
}
}  // namespace

namespace {

TEST(LinkGuardMentions, AUsersMentionOpensTheProfileAndARolesNothing) {
  // The guard is never handed this object, so it has to exist before the first link is activated
  // and live until the last one.
  korvella::components::UserInfoOpener listener;
  QStringList opened;
  QObject::connect(&listener, &korvella::components::UserInfoOpener::openRequested,
                   [&](const QString& userId) { opened << userId; });
  korvella::im::LinkGuard guard;
  // The expected id is the link's number without its sign, and a null means that nothing may open.
  // Both "!" and "@" lead to a user, while "&" does not.
  const std::pair<const char*, const char*> cases[] = {
      {"mention:!100000000000000123", "100000000000000123"},
      {"mention:@100000000000000124", "100000000000000124"},
      {"mention:&100000000000000900", nullptr},
      {"mention:!42", nullptr},  // the service's own accounts open nothing
  };
  for (const auto& [link, user] : cases) {
    opened.clear();
    // The list is read right after this call with no event loop in between, so the request has to
    // be emitted during activate() itself.
    guard.activate(QString::fromLatin1(link));
    if (user)
      EXPECT_EQ(opened, QStringList{QString::fromLatin1(user)}) << link;
    else
      EXPECT_TRUE(opened.isEmpty()) << link;
  }
}

// The own id a test sets on the rows singleton holds for every row until that singleton goes: another rows object
// made and dropped meanwhile leaves it alone.
TEST(OwnRows, ASetOwnIdGoesOnlyWithTheObjectThatSetIt) {
  // Builds a new message for each check, so own() is asked of an object made after the latest
  // change of the own id.
  auto message = [](const char* author) {
    auto m = std::make_shared<korvella::models::MessageStruct>();
    m->author = author;
    return korvella::im::ImMessage(m);
  };
  // Held by pointer so that the object can be destroyed in the middle of the test.
  auto rows = std::make_unique<korvella::im::ImRows>();
  rows->setOwnUserId(QStringLiteral("800000001"));
  { korvella::im::ImRows other; }
  EXPECT_EQ(korvella::im::ImRows::shownOwnUserId(), QStringLiteral("800000001"));
  EXPECT_TRUE(message("800000001").own());
  EXPECT_FALSE(message("800000002").own());
  // The object that set the id is gone, so the same author as above is no longer taken for the
  // user.
  rows.reset();
  EXPECT_FALSE(message("800000001").own());
}

// A shared message's community opens its card from a list where the user may act: not from one only visited,
// which asks to join first; never for a share without its community.
TEST(CrossPost, CommunityCardOpensOnlyWhereTheUserMayAct) {
  QStringList toasts;
  // The port is process-wide and the lambda refers to the local list, so it has to be removed
  // before this test returns; the last line does that.
  opening::openingPorts().infoToast = [&](const QString& text) { toasts << text; };
  // Only the community id varies. Without a value it describes a share that came without its
  // community.
  auto shared = [](std::optional<std::string> communityId) {
    auto m = std::make_shared<MessageStruct>(msg("800000002", kNoon));
    m->cross = models::Cross{"700", "701", std::string("announcements"), communityId,
                             std::string("Korvella Guild"), std::string("")};
    return ImMessage(m);
  };
  const ImMessage fromGuild = shared(std::string("9002"));
  EXPECT_TRUE(fromGuild.crossPosted());
  EXPECT_EQ(fromGuild.crossPost().value("channelName").toString(), "announcements");
  EXPECT_FALSE(ImMessage(std::make_shared<MessageStruct>(msg("800000002", kNoon))).crossPosted());
  ImRows rows;
  struct Case {
    const char* name;
    ImMessage message;
    const char* visiting;  // the community opened as a visitor, "" for none
    bool opens;
    int toasts;
  };
  // The list belongs to community 9001 in each case. Visiting 9001 blocks the card, while visiting
  // 9005 has no effect on it.
  const Case cases[] = {
      {"a member's list", fromGuild, "", true, 0},
      {"a visited community's list", fromGuild, "9001", false, 1},
      {"another community visited", fromGuild, "9005", true, 0},
      {"no community id", shared(std::nullopt), "", false, 0},
  };
  for (const Case& c : cases) {
    toasts.clear();
    // Looks at the first character: an empty string ends at once and sets an empty pair, which
    // means that nothing is being visited.
    bl::visitorCommunityAndChannel().setValue(
        *c.visiting ? bl::CommunityAndChannel{QString("500"), QString(c.visiting)} : bl::CommunityAndChannel{});
    EXPECT_EQ(rows.crossCommunityOpens(c.message, "9001"), c.opens) << c.name;
    // The count tells the two refusals apart: a visitor gets one toast, a share without a
    // community is refused silently.
    EXPECT_EQ(toasts.size(), c.toasts) << c.name;
  }
  bl::visitorCommunityAndChannel().setValue({});
  opening::openingPorts().infoToast = nullptr;
}

}  // namespace
