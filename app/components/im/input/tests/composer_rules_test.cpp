// The composer's decisions: the send limit, the reply mention, the draft's
// reply reference, taking a text back and the hint.
#include "app/components/im/input/src/composer_rules.h"
#include "app/components/im/input/src/self_destruct.h"

#include <gtest/gtest.h>

namespace korvella::im::composer {
namespace {

// Blanks at both ends are left out before measuring: two spaces, 5000 letters and a line break
// make 5003 units and still go, while 5001 bare letters do not. A mention counts in its long
// markup form, not as the short name the user sees.
TEST(ComposerRulesTest, SendLimitCountsMarkupUnits) {
  const QString mention = userMentionMarkup(QStringLiteral("1234567890123456789"));  // 23 units
  struct Case {
    QString text;
    SendCheck expected;
  };
  const Case cases[] = {
      {QString(), SendCheck::nothing},
      {QStringLiteral("  \n\t "), SendCheck::nothing},
      {QString(5000, QLatin1Char('a')), SendCheck::send},
      {QStringLiteral("  ") + QString(5000, QLatin1Char('a')) + QStringLiteral("\n"), SendCheck::send},
      {QString(5001, QLatin1Char('a')), SendCheck::tooLong},
      {QString(4980, QLatin1Char('a')) + mention, SendCheck::tooLong},  // 5003 units
      {QString(4977, QLatin1Char('a')) + mention, SendCheck::send},     // 5000 units
      // One emoji outside the basic plane is two units.
      {QString(4999, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80"), SendCheck::tooLong},
  };
  // A failure prints the length rather than the text, which can run to 5000 letters.
  for (const auto& c : cases) EXPECT_EQ(checkSend(c.text), c.expected) << c.text.size();
}

// The mention goes in front, with one blank after it, unless the text already holds it, the two
// ids are equal or either flag is set. A null result tells the caller to leave the text and caret
// alone, which is not the same as a result with unchanged text.
TEST(ComposerRulesTest, ReplyMention) {
  // The closing brace is part of the search: looking for "@{!7" alone would also find "@{!77}" and
  // wrongly skip the mention.
  const QString m = QStringLiteral("@{!7}");
  struct Case {
    QString text;
    ReplyContext context;
    std::optional<QString> expected;  // none: the text stays
  };
  const ReplyContext other{QStringLiteral("7"), QStringLiteral("42"), false, false};
  const Case cases[] = {
      {QString(), other, m + QStringLiteral(" ")},
      {QStringLiteral("hello"), other, m + QStringLiteral(" hello")},
      {QStringLiteral("hi ") + m + QStringLiteral(" again"), other, std::nullopt},  // once only
      {QStringLiteral("hello"), {QStringLiteral("42"), QStringLiteral("42"), false, false}, std::nullopt},
      {QStringLiteral("hello"), {QStringLiteral("7"), QStringLiteral("42"), true, false}, std::nullopt},
      {QStringLiteral("hello"), {QStringLiteral("7"), QStringLiteral("42"), false, true}, std::nullopt},
      // Another user's mention is not this author's.
      {QStringLiteral("@{!77} x"), other, m + QStringLiteral(" @{!77} x")},
  };
  for (const auto& c : cases) {
    const auto got = withReplyMention(c.text, c.context);
    // An ASSERT, because the lines below read the expected text, which must not be done on an
    // empty optional.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text.toStdString();
    if (got) {
      EXPECT_EQ(got->text, *c.expected);
      // For "hello" the text becomes "@{!7} hello", so the caret lands at 5 + 1 + 5 = 11.
      EXPECT_EQ(got->caret, got->text.size()) << "the caret goes to the end";
    }
  }
}

TEST(ComposerRulesTest, DraftReplyReferenceRoundTrip) {
  EXPECT_FALSE(draftExtra(std::nullopt));
  // The id is 2^53 + 1, the first whole number a double cannot hold. Written as a JSON number it
  // could come back as 9007199254740992, so it is stored as a string.
  EXPECT_EQ(*draftExtra(int64_t(9007199254740993)), QStringLiteral("{\"replyMessageId\":\"9007199254740993\"}"));
  EXPECT_EQ(replyIdFromExtra(draftExtra(int64_t(9007199254740993))), int64_t(9007199254740993));
  // Anything but a JSON object with a string of digits that fits 64 bits gives no id. The bare
  // number 5 is refused for its type, "-3" for its sign, and the twenty nines because the largest
  // int64_t has only 19 digits.
  const std::optional<QString> malformed[] = {
      std::nullopt,
      QString(),
      QStringLiteral("not json"),
      QStringLiteral("[1]"),
      QStringLiteral("{}"),
      QStringLiteral("{\"replyMessageId\": 5}"),
      QStringLiteral("{\"replyMessageId\": \"12a\"}"),
      QStringLiteral("{\"replyMessageId\": \"-3\"}"),
      QStringLiteral("{\"replyMessageId\": \"99999999999999999999\"}"),
      QStringLiteral("{\"replyMessageId\": \"\"}"),
  };
  for (const auto& extra : malformed) EXPECT_FALSE(replyIdFromExtra(extra)) << extra.value_or("none").toStdString();
}

// The text goes in at the caret and the caret moves behind it: "ab" at 1 gives "a" + "old" + "b"
// and 1 + 3 = 4. A caret past the end, such as 99 in a field of two, counts as the end.
TEST(ComposerRulesTest, TakeBackInsertsAtTheCaret) {
  struct Case {
    QString field;
    int caret;
    QString expected;
    int expectedCaret;
  };
  const Case cases[] = {
      {QString(), 0, QStringLiteral("old"), 3},
      {QStringLiteral("ab"), 1, QStringLiteral("aoldb"), 4},
      {QStringLiteral("ab"), 2, QStringLiteral("abold"), 5},
      {QStringLiteral("ab"), 99, QStringLiteral("abold"), 5},
  };
  for (const auto& c : cases) {
    const auto got = takeBack(c.field, c.caret, QStringLiteral("old"));
    EXPECT_EQ(got.text, c.expected);
    EXPECT_EQ(got.caret, c.expectedCaret);
  }
}

// Rows run from the strongest hint to the weakest. The slow mode notice wins even though a waiting
// text is given, the waiting text wins over the channel name, and the general prompt is left for
// when there is no name.
TEST(ComposerRulesTest, Hint) {
  struct Case {
    HintInput input;
    QString expected;
  };
  const QString wait = QStringLiteral("You can speak after 00:20");
  const Case cases[] = {
      {{true, true, wait, true, QStringLiteral("general")}, QStringLiteral("SlowMode is enabled")},
      {{true, false, wait, true, QStringLiteral("general")}, wait},
      {{false, false, QString(), true, QStringLiteral("general")}, QStringLiteral("Send to #general")},
      {{false, false, QString(), false, QString()}, QStringLiteral("Please enter the chat content")},
  };
  for (const auto& c : cases) EXPECT_EQ(hintText(c.input), c.expected);
}

// Only exact durations map to a value; nothing is rounded. 300'000'001 microseconds is five
// minutes and one microsecond, and so counts as none, just like 45 seconds.
TEST(ComposerRulesTest, BurnDurations) {
  using std::chrono::seconds;
  struct Case {
    std::optional<std::chrono::microseconds> duration;
    SelfDestructDuration value;
    QString shortText;
  };
  const Case cases[] = {
      {std::nullopt, SelfDestructDuration::none, QString()},
      {seconds(0), SelfDestructDuration::none, QString()},
      {seconds(45), SelfDestructDuration::none, QString()},
      {std::chrono::microseconds(300'000'001), SelfDestructDuration::none, QString()},
      {seconds(30), SelfDestructDuration::thirtySeconds, QStringLiteral("30S")},
      {seconds(300), SelfDestructDuration::fiveMinutes, QStringLiteral("5M")},
      {seconds(900), SelfDestructDuration::fifteenMinutes, QStringLiteral("15M")},
      {seconds(86400), SelfDestructDuration::oneDay, QStringLiteral("1D")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fromDuration(c.duration), c.value);
    EXPECT_EQ(shortLabel(fromDuration(c.duration)), c.shortText);
  }
  // The long label takes plain seconds and falls back to the "do not burn" text for a number it
  // has no label for, such as 45.
  EXPECT_EQ(longLabel(0), QStringLiteral("Do not burn messages"));
  EXPECT_EQ(longLabel(60), QStringLiteral("Burn after 1 minute"));
  EXPECT_EQ(longLabel(3600), QStringLiteral("Burn after 1 hour"));
  EXPECT_EQ(longLabel(45), QStringLiteral("Do not burn messages"));
}

}  // namespace
}  // namespace korvella::im::composer
