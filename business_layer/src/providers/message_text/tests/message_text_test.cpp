// Texts of messages by type, in English and Chinese, and the call state.
#include "business_layer/src/providers/message_text/message_text.h"

#include "business_layer/src/l10n/app_localizations.h"
#include "boxes/src/boxes.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/utils/text_utils.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <random>

namespace korvella::bl {
namespace {

using models::MessageType;
using testing::ImTest;

// Leaves durationSecs empty when no length is given, which is the case for the pictures and files
// below.
models::AttachmentPtr attachment(std::string type, std::optional<double> secs = {}) {
  auto a = std::make_shared<models::AttachmentStruct>();
  a->contentType = std::move(type);
  a->durationSecs = secs;
  return a;
}

// The language is set outside the container, so a test that switches it would affect later tests.
// SetUp and TearDown both set English for that reason, and expected texts are English unless a
// test changes the language itself.
class MessageTextTest : public ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    l10n::setLanguage(l10n::Language::en);
    // Set after the base SetUp so that nothing there can replace it. With this link each lookup of
    // a conversation finds none, the state in which the start message of the table gives an empty
    // text.
    storeLinks().dmChannelOf = [](const std::string&) { return std::optional<models::DmChannelStruct>(); };
  }
  void TearDown() override {
    l10n::setLanguage(l10n::Language::en);
    ImTest::TearDown();
  }
  // The default author "7" is neither the system's "1" nor "42", the signed-in user of these
  // tests. A test that needs a message of one's own must pass "42". The first argument, 10, is the
  // same in each message built here.
  models::MessageStruct message(MessageType type, std::string content = {}, std::string author = "7") {
    models::MessageStruct m(10, "300", std::move(content), QDateTime::currentDateTimeUtc());
    m.type = type;
    m.author = std::move(author);
    return m;
  }
  QString text(const models::MessageStruct& m, Message2TextOptions o = {}) { return message2text(container(), &m, o); }
};

TEST_F(MessageTextTest, OneRowPerType) {
  auto withdrawnBySelf = message(MessageType::text, "x");
  withdrawnBySelf.retractId = "42";
  auto attached = message(MessageType::text, "look\nhere");
  // The SVG adds no label: three attachments give only "[Image][Video]". The break in "look\nhere"
  // becomes a single space, and the labels follow the text without a gap.
  attached.attachments = std::vector{attachment("image/png"), attachment("image/svg+xml"), attachment("video/mp4")};
  auto voice = message(MessageType::audio);
  // Seconds are rounded to the nearest whole number and never split into minutes: 7.5 shows as 8
  // and the 125.2 below as 125. A voice message without attachments shows 0.
  voice.attachments = std::vector{attachment("audio/aac", 7.5)};
  auto longVoice = message(MessageType::audio);
  longVoice.attachments = std::vector{attachment("audio/aac", 125.2)};
  // The preview uses neither the id nor the count. The same JSON names the inviter and the number
  // when it goes through getGroupChatMsgValues, as a later test shows.
  auto join = message(MessageType::groupJoin, R"({"join_user_id": 42, "count": 3})");
  auto rename = message(MessageType::groupName, "Team");
  auto timerOff = message(MessageType::selfDestructDurationChanged);
  auto deleted = message(MessageType::text, "gone");
  // A set deleted field takes the place of the content, so "gone" must not appear in the result.
  deleted.deleted = "7";
  struct Row {
    const char* name;
    models::MessageStruct message;
    QString expected;
  };
  const Row rows[] = {
      {"withdrawn by self", withdrawnBySelf, "You've withdrawn a message."},
      {"attachments", attached, "look here[Image][Video]"},
      {"audio 7.5 s", voice, "[Voice] 8\""},
      {"audio 125.2 s", longVoice, "[Voice] 125\""},
      {"audio without a duration", message(MessageType::audio), "[Voice] 0\""},
      {"group join preview", join, "New user has joined the group chat"},
      {"group rename", rename, "@{@7} Rename group chat to Team"},
      {"files", message(MessageType::files), "[File]"},
      {"call", message(MessageType::call), "sends you a voice request"},
      {"check-in", message(MessageType::checkIn), "Received a check-in message"},
      {"tips", message(MessageType::tips, R"({"type": "t", "tip": "A tip"})"), "A tip"},
      {"timer off", timerOff, "Turned off self-destruct timer"},
      {"unknown", message(MessageType::unknown), "[Message Unsupported]"},
      {"start without conversation", message(MessageType::start), ""},
      {"deleted", deleted, "Message Deleted"},
  };
  // The row's name is streamed because the comparison alone would not tell which message type
  // failed. EXPECT lets the remaining rows run.
  for (const auto& r : rows) EXPECT_EQ(text(r.message), r.expected) << r.name;

  // The messages built above are used again unchanged: the text is worked out at each call in the
  // current language and not kept in the message.
  l10n::setLanguage(l10n::Language::zh);
  EXPECT_EQ(text(withdrawnBySelf), QStringLiteral("你撤回了一条消息。"));
  EXPECT_EQ(text(message(MessageType::files)), QStringLiteral("[文件]"));
}

TEST_F(MessageTextTest, WelcomeProviderPicksBySentenceNumberAndFollowsTheAuthor) {
  struct Row {
    int64_t messageId;
    const char* start;
  };
  // Five ids in a row reach the five greetings in order, 10 giving the first and 14 the last. Only
  // the start of each is compared, so the rest of a sentence can be reworded without touching this
  // table.
  const Row rows[] = {{10, "Hi $USER_NAME$"},
                      {11, "Hello! $USER_NAME$"},
                      {12, "$USER_NAME$, a new face"},
                      {13, "Welcome $USER_NAME$!"},
                      {14, "Hello, explorer $USER_NAME$!"}};
  for (const auto& r : rows)
    EXPECT_TRUE(container().read(welcomeMessageProvider({r.messageId, "77"})).startsWith(r.start)) << r.messageId;

  // The listener writes to this variable by reference, so it is declared before the subscription
  // and destroyed after it.
  QString seen;
  auto sub = container().listen(welcomeMessageProvider({10, "77"}), [&](const QString*, const QString& next) {
    seen = next;
  });
  // Author "77" had no bot record while the greetings above were read. Inserting one must change
  // the template for message 10 from "Hi $USER_NAME$" to the bot's line.
  models::UserStruct bot;
  bot.userId = "77";
  bot.nickname = "Helper";
  bot.bot = true;
  container().notifier(userProvider("77")).insertUser(bot);
  testing::settle(3);
  // Two separate checks: the read shows that the value was worked out again, and seen shows that
  // the listener was told, since nothing else writes to it.
  EXPECT_EQ(container().read(welcomeMessageProvider({10, "77"})), "$USER_NAME$ has joined the community");
  EXPECT_EQ(seen, "$USER_NAME$ has joined the community");
}

TEST_F(MessageTextTest, NoticeIsHiddenUntilTheEndOfToday) {
  EXPECT_FALSE(getNoticeTodayNoTip());
  // The write is a coroutine and has to finish before the stored value is read back.
  korvella::testing::await(updateNoticeTodayNoTip());
  const auto stored = boxes::Boxes::userPrefs.get("noticeTodayNoTip");
  ASSERT_TRUE(stored.has_value());
  // The value is kept in milliseconds since the epoch. fromMSecsSinceEpoch gives local time, which
  // matches the local end of day and QDate::currentDate().
  const QDateTime until = QDateTime::fromMSecsSinceEpoch(stored->asInt());
  EXPECT_EQ(until.date(), QDate::currentDate());
  EXPECT_EQ(until.time().hour(), 23);
  EXPECT_EQ(until.time().minute(), 59);
  EXPECT_EQ(until.time().second(), 59);
  EXPECT_TRUE(getNoticeTodayNoTip());

  // An instant already past, or a value that is no instant, hides nothing.
  korvella::testing::await(boxes::Boxes::userPrefs.put(
      "noticeTodayNoTip", boxes::BoxValue(int64_t(QDateTime::currentMSecsSinceEpoch() - 1000))));
  EXPECT_FALSE(getNoticeTodayNoTip());
  korvella::testing::await(boxes::Boxes::userPrefs.put("noticeTodayNoTip", boxes::BoxValue("tomorrow")));
  EXPECT_FALSE(getNoticeTodayNoTip());
}

// Line breaks and channel links of a text preview against the patterns they
// follow, over random text built from the characters that matter.
TEST_F(MessageTextTest, TextPreviewJoinsLinesAndNamesChannelLinksAsThePatternsDo) {
  // A plain regular-expression version of the preview that serves as the expected value. With join
  // set to false it stands for keepLineBreaking: breaks stay and only links are replaced.
  const auto reference = [](QString text, bool join = true) {
    static const QRegularExpression breaks(QStringLiteral("[\\n\\r]+"));
    // Nine to twenty digits, closed at once by the brace. Eight digits, twenty-one digits or a
    // missing brace leave the text as it was.
    static const QRegularExpression link(QStringLiteral("\\$\\{#(\\d{9,20})\\}"));
    if (join) text.replace(breaks, QStringLiteral(" "));
    QString out;
    // The end of the last link handled. Text between links is copied from here, and the final
    // mid(from) adds the tail, or the whole text when there was no link.
    qsizetype from = 0;
    auto it = link.globalMatch(text);
    while (it.hasNext()) {
      const auto match = it.next();
      out += text.mid(from, match.capturedStart() - from) + QLatin1Char('#') +
             MentionChannelUtils::getDisplayText(match.captured(1).toStdString(), "", false);
      from = match.capturedEnd();
    }
    return out + text.mid(from);
  };
  // The digit counts sit on both sides of each limit: 8 and 9, 20 and 21. In the nested case the
  // outer "${#" is followed by no digit, so only the inner link is replaced and the outer
  // characters stay.
  const QString fixed[] = {"a\r\n\nb", "\nx\n", "${#12345678}", "${#123456789}", "${#12345678901234567890}",
                           "${#123456789012345678901}", "${#123456789", "${#${#123456789}}", "x${#123456789}${#987654321}y",
                           // wide characters, then a tab (low but no break) and breaks past the first eight characters
                           QStringLiteral("\uac00\uac00\uac00\uac00\uac00\uac00\uac00\uac00\uac00\t\n\uac00\r\r\uac00\uac00\uac00\uac00\uac00\uac00\uac00\uac00x")};
  for (const auto& f : fixed) EXPECT_EQ(text(message(MessageType::text, f.toStdString())), reference(f)) << f.toStdString();
  // The fixed seed gives the same texts on each run, so a failing round can be repeated.
  std::mt19937 random(5);
  const std::string alphabet = "${#}0123456789a\n\r ";
  for (int round = 0; round < 3000; ++round) {
    std::string content;
    const int n = int(random() % 40);
    // About a third of the characters are a plain '1', which makes digit runs long enough for a
    // link more likely than even picks would.
    for (int i = 0; i < n; ++i) content += (random() % 3) ? alphabet[random() % alphabet.size()] : '1';
    // Each fourth round also gets one complete link at a random place. The + 1 permits the very
    // end and avoids a division by zero when the content is empty.
    if (round % 4 == 0) content.insert(random() % (content.size() + 1), "${#1234567890}");
    ASSERT_EQ(text(message(MessageType::text, content)), reference(QString::fromStdString(content))) << content;
  }
  // Past ASCII, broken sequences and byte order marks included, in stretches longer than a block; with the
  // breaks kept, only the links change.
  const char* atoms[] = {"a", "\n", "\r", "$", "{", "#", "}", "1", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
                         "\xC3", "\x80", "\xED\xA0\x80", "\xEF\xBB\xBF", "${#1234567890}", "abcdefghijklmnop"};
  for (int round = 0; round < 3000; ++round) {
    std::string content;
    const int n = int(random() % 24);
    // Pieces can join into something new: "\xC3" followed by "\x80" is one valid character, while
    // either alone is a broken sequence.
    for (int i = 0; i < n; ++i) content += atoms[random() % std::size(atoms)];
    // The whole content is decoded at once, so the preview must treat broken bytes and byte order
    // marks exactly as QString::fromStdString does.
    const QString decoded = QString::fromStdString(content);
    ASSERT_EQ(text(message(MessageType::text, content)), reference(decoded)) << content;
    ASSERT_EQ(text(message(MessageType::text, content), {.keepLineBreaking = true}), reference(decoded, false)) << content;
  }
}

TEST_F(MessageTextTest, GroupJoinInTheGroupNamesInviterAndCount) {
  // The JSON number 42 comes back as the string "42", and the inviter is the message's author. The
  // placeholders stay in the text for the caller to fill.
  const auto v = getGroupChatMsgValues(message(MessageType::groupJoin, R"({"join_user_id": 42, "count": 3})"));
  EXPECT_EQ(v.text, "$INVITE_NAME$ invited 3 users including $USER_NAME$ to join the group chat");
  EXPECT_EQ(v.userId, "42");
  EXPECT_EQ(v.inviteId, "7");
  // Content that cannot be parsed is not an error: the template without a count is used and the
  // user id stays empty.
  const auto broken = getGroupChatMsgValues(message(MessageType::groupJoin, "not json"));
  EXPECT_EQ(broken.text, "$INVITE_NAME$ invited $USER_NAME$ to join the group chat");
  EXPECT_TRUE(broken.userId.empty());
}

// Calls the function directly, without the provider. Ids 10 and 13 must give the same greetings as
// in the provider's table.
TEST_F(MessageTextTest, WelcomeTemplatesFollowTheMessageId) {
  EXPECT_TRUE(welcomeMessage(container(), 10, "7").startsWith("Hi $USER_NAME$"));
  EXPECT_TRUE(welcomeMessage(container(), 13, "7").startsWith("Welcome $USER_NAME$!"));
}

TEST_F(MessageTextTest, CallState) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  auto call = message(MessageType::call);
  // Without call data only the age counts: 59 seconds is still an incoming call, and exactly 60 is
  // already a missed one.
  call.time = now.addSecs(-59);
  EXPECT_EQ(message_struct_x::callState(call, now), CallStatus::callIn);
  call.time = now.addSecs(-60);
  EXPECT_EQ(message_struct_x::callState(call, now), CallStatus::missedCall);
  call.callData = std::make_shared<models::CallData>();
  // The message is still 60 seconds old, so this also shows that known start and end times go
  // before the missed-call rule.
  call.callData->startedAt = "1";
  call.callData->endedAt = "2";
  EXPECT_EQ(message_struct_x::callState(call, now), CallStatus::callEnded);
  // A failed send outranks even a call that has both times.
  call.sendStatus = models::SendStatus::failed;
  EXPECT_EQ(message_struct_x::callState(call, now), CallStatus::callFailed);
  EXPECT_EQ(message_struct_x::callState(message(MessageType::text), now), std::nullopt);
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

using models::MessageType;
namespace mx = message_struct_x;

TEST_F(MessageTextTest, Predicates) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // An ordinary text type with author "1" is enough to make it a system message, and such a
  // message cannot be selected.
  auto system = message(MessageType::text, "hi", "1");
  EXPECT_TRUE(mx::isSystem(system));
  EXPECT_FALSE(mx::canSelect(system));

  auto ringing = message(MessageType::call);
  ringing.time = now;
  EXPECT_FALSE(mx::canDelete(ringing, now));
  // Deleting follows the call state: refused while the call rings, allowed from the 60th second,
  // when it counts as missed.
  ringing.time = now.addSecs(-60);
  EXPECT_TRUE(mx::canDelete(ringing, now)) << "missed by then";

  QTemporaryDir dir;
  auto failed = message(MessageType::files);
  failed.sendStatus = models::SendStatus::failed;
  auto file = attachment("application/pdf");
  // The path lies in a fresh temporary directory and the file is never created, so it stands for a
  // local file that has gone.
  file->localFile = dir.filePath("gone.pdf");
  failed.attachments = std::vector{file};
  EXPECT_FALSE(mx::canResend(failed));
  // With no local path there is nothing to be missing, so resending is allowed again. The failed
  // status set above is still needed.
  failed.attachments->front()->localFile.reset();
  EXPECT_TRUE(mx::canResend(failed));

  auto recent = message(MessageType::text);
  // The limit is exclusive: 119 seconds is inside the two minutes, 120 is not.
  recent.time = now.addSecs(-119);
  EXPECT_TRUE(mx::sentIn2Minutes(recent, now));
  recent.time = now.addSecs(-120);
  EXPECT_FALSE(mx::sentIn2Minutes(recent, now));

  auto call = message(MessageType::call);
  EXPECT_EQ(mx::callDuration(call, now), std::nullopt);
  call.callData = std::make_shared<models::CallData>();
  // The times are strings holding whole seconds: 1090 - 1000 gives 90 s. An end before the start
  // gives zero, not a negative length, while a start that is no number gives no duration at all.
  call.callData->startedAt = "1000";
  call.callData->endedAt = "1090";
  EXPECT_EQ(mx::callDuration(call, now), std::chrono::seconds(90));
  call.callData->endedAt = "900";
  EXPECT_EQ(mx::callDuration(call, now), std::chrono::milliseconds(0));
  call.callData->startedAt = "soon";
  EXPECT_EQ(mx::callDuration(call, now), std::nullopt);

  // Only "@{!digits}" and "@{&digits}" count. The repeated 5 appears once because the result is a
  // set, the second "@" of "@@{!71}" still opens a mention, and the unclosed "@{&" at the end is
  // dropped.
  const auto mentions = mx::extractMentions(
      message(MessageType::text, "@{!5} and @{!5} with @{&9}, not @{5} or @{#6} or @{!} or @{!3x}, @@{!71}@{&"));
  EXPECT_EQ(mentions.users, (std::set<std::string>{"5", "71"}));
  EXPECT_EQ(mentions.roles, std::set<std::string>{"9"});

  auto sticker = message(MessageType::text);
  sticker.attachments = std::vector{attachment("image/sticker")};
  EXPECT_TRUE(mx::isSticker(sticker));
  // The attachment alone does not make a sticker; the same one on a files message is refused.
  sticker.type = MessageType::files;
  EXPECT_FALSE(mx::isSticker(sticker));

  auto mixed = message(MessageType::text);
  // The SVG is in neither list, so three attachments give one picture and one audio.
  mixed.attachments = std::vector{attachment("image/png"), attachment("image/svg+xml"), attachment("audio/aac")};
  EXPECT_EQ(mx::medias(mixed).size(), 1u);
  EXPECT_EQ(mx::audios(mixed).size(), 1u);
  EXPECT_TRUE(mx::medias(message(MessageType::richText)).empty()) << "no rich content";
  auto mine = message(MessageType::text, "x", "42");
  EXPECT_TRUE(mx::sentByMe(mine));
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

using korvella::testing::run;

TEST_F(MessageTextTest, PlainTextNamesMentionsAndKeepsOperationReferences) {
  useCommunityChannels();  // channel 9001 of community 500
  fx.state.users["77"] = Json{{"user_id", "77"}, {"username", "seven"}};
  // The role id equals the community id set below, which is why it reads as everyone. The user's
  // name comes from the record placed in fx.state.
  auto m = std::make_shared<models::MessageStruct>(message(MessageType::text, "hi @{!77} and @{&500}"));
  m->channelId = "9001";
  m->communityId = "500";
  EXPECT_EQ(run([&] { return message2plainText(container(), m); }), "hi @seven and @everyone");

  // "@{@7}" is not a user or role mention, so it passes through unchanged although it holds an id.
  auto rename = std::make_shared<models::MessageStruct>(message(MessageType::groupName, "Team"));
  EXPECT_EQ(run([&] { return message2plainText(container(), rename); }), "@{@7} Rename group chat to Team");
}

TEST_F(MessageTextTest, ContentDisplayNamesMentionsInTextAndRichText) {
  useCommunityChannels();
  fx.state.users["77"] = Json{{"user_id", "77"}, {"username", "seven"}};
  // Role 404 is not known here, so nothing but the "@" is left of its mention.
  auto plain = std::make_shared<models::MessageStruct>(message(MessageType::text, "hi @{!77}, @{&500} and @{&404}!"));
  plain->channelId = "9001";
  plain->communityId = "500";
  EXPECT_EQ(run([&] { return message_struct_x::getContentDisplay(container(), plain); }),
            "hi @seven, @everyone and @!");

  auto rich = std::make_shared<models::MessageStruct>(message(MessageType::richText));
  rich->channelId = "9001";
  rich->communityId = "500";
  // Still without rich content at this point, so the result is an empty string and not an empty
  // JSON object.
  EXPECT_EQ(run([&] { return message_struct_x::getContentDisplay(container(), rich); }), "");
  models::RichTextContent body;
  body.title = "Plan";
  // Each operation covers one case. The leading blank line disappears, and the last text loses its
  // spaces and extra break. The sign picks user or role; an unknown sign leaves a bare "@", and a
  // mention without a sign stays an object.
  body.content = models::RichTextDelta::fromJson(Json::parse(R"([
      {"insert": "\n"},
      {"insert": "see "},
      {"insert": {"mention": "77"}, "attributes": {"sign": "!"}},
      {"insert": {"mention": "500"}, "attributes": {"sign": "&"}},
      {"insert": {"mention": "9"}, "attributes": {"sign": "?"}},
      {"insert": {"mention": "77"}},
      {"insert": {"channel": "123456789012"}},
      {"insert": "done  \n\n"}])"));
  rich->richTextContent = body;
  // Both sides are parsed and dumped again, so the spacing of the JSON text does not affect the
  // comparison.
  const Json shown = Json::parse(run([&] { return message_struct_x::getContentDisplay(container(), rich); }).toStdString());
  EXPECT_EQ(shown.dump(), Json::parse(R"({"title": "Plan", "content": [
      {"insert": "see "}, {"insert": "@seven"}, {"insert": "@everyone"}, {"insert": "@"},
      {"insert": {"mention": "77"}}, {"insert": "#Channel Not Found"}, {"insert": "done\n"}]})").dump());
}

}  // namespace
}  // namespace korvella::bl
