/*
 * Checks the text helpers: blank tests, URL detection, shortening, asynchronous replacement,
 * mention tokens, contact sort keys, durations, counts and the signed-in-user comparison. Most
 * tests compare tables or literals with the results. Some first change shared state, namely the
 * store links, the language or the signed-in user, and restore or clear it at the end so that
 * later tests are not affected.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>
#include <QtTest/QTest>

#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/text_utils.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using namespace std::chrono_literals;
using korvella::testing::await;

TEST(TextUtilsTest, BlankUrlAndSplitting) {
  // Blank means empty or absent here: a single space already counts as not blank.
  EXPECT_TRUE(isNotBlank(QString(" ")));
  EXPECT_FALSE(isNotBlank(QString("")));
  EXPECT_FALSE(isNotBlank(std::nullopt));
  EXPECT_TRUE(isUrl("see https://korvella.example/a?b=1 now"));
  EXPECT_FALSE(isUrl("HTTPS://KORVELLA.EXAMPLE"));  // case-sensitive
  EXPECT_TRUE(fuzzyContains("Alice Smith", "SMI"));
  // A run of whitespace is one separator, so the two leading blanks yield a single empty first
  // item.
  EXPECT_EQ(splitWhitespace("  a b\tc"), (QStringList{"", "a", "b", "c"}));
  // A run of line breaks collapses into one replacement: "\r\n\n" becomes one space, not two or
  // three.
  EXPECT_EQ(removeLinkBreaking("a\r\n\nb\nc"), "a b c");
  EXPECT_EQ(removeLinkBreaking("a\nb", ""), "ab");
}

TEST(TextUtilsTest, EllipseCountsGraphemeClusters) {
  const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");                                // one surrogate pair
  const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9");  // a joined sequence
  const QString accented = QString::fromUtf8("e\xCC\x81");                                   // e + combining accent
  // The default limit is ten clusters, not ten code units: ten faces take twenty UTF-16 units and
  // still come back whole. With eleven, the cut falls between clusters, so no surrogate pair,
  // joined sequence or accent is split.
  EXPECT_EQ(ellipse(face.repeated(10)), face.repeated(10));
  EXPECT_EQ(ellipse(face.repeated(11)), face.repeated(10) + "...");
  EXPECT_EQ(ellipse(family.repeated(11)), family.repeated(10) + "...");
  EXPECT_EQ(ellipse(accented.repeated(11)), accented.repeated(10) + "...");
  EXPECT_EQ(ellipse("abcdefghij"), "abcdefghij");
  EXPECT_EQ(ellipse(""), "");
}

QCoro::Task<QString> delayedUpper(const QRegularExpressionMatch& m, std::vector<QString>* finished) {
  // Later matches would finish first if the replacers overlapped.
  const int delay = 60 - 20 * int(finished->size());
  co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
  // Recorded after the sleep, so the list shows the order of completion. The match is a reference
  // used again here, so it has to stay alive until the task ends.
  finished->push_back(m.captured());
  co_return m.captured().toUpper();
}

TEST(TextUtilsTest, ReplaceAllMappedAsyncWritesInMatchOrderOneAfterAnother) {
  std::vector<QString> finished;
  const QString out =
      await(replaceAllMappedAsync("x ab y cd z ef", QRegularExpression("[a-f]{2}"),
                                  [&](const QRegularExpressionMatch& m) { return delayedUpper(m, &finished); }));
  EXPECT_EQ(out, "x AB y CD z EF");
  EXPECT_EQ(finished, (std::vector<QString>{"ab", "cd", "ef"}));

  auto failing = [](const QRegularExpressionMatch& m) -> QCoro::Task<QString> {
    // The first match succeeds and the second throws; the error must come out of the whole
    // replacement and not leave a partly replaced text.
    if (m.captured() == "cd") throw std::runtime_error("lookup failed");
    co_return m.captured();
  };
  EXPECT_THROW(await(replaceAllMappedAsync("ab cd ef", QRegularExpression("[a-f]{2}"), failing)), std::runtime_error);
  // "none" has no digit, so the replacer is never called and the text comes back unchanged.
  EXPECT_EQ(await(replaceAllMappedAsync("none", QRegularExpression("\\d"), failing)), "none");
}

TEST(TextUtilsTest, MentionTokens) {
  // The character after the brace is the sign and the rest is the id, so "@{!12345}" splits into
  // "!" and "12345".
  const auto user = MentionSign::fromFullString("@{!12345}");
  EXPECT_EQ(user, (MentionSign{"!", "12345"}));
  EXPECT_TRUE(user.isUser());
  EXPECT_EQ(user.toFullString(), "@{!12345}");
  // This form keeps the braces but writes "@" in place of the "!" sign.
  EXPECT_EQ(user.toStringWithoutPrefix(), "@{@12345}");
  EXPECT_EQ(MentionSign::fromString("&77").isRole(), true);
  EXPECT_EQ(MentionSign::fromString("&77").toString(), "&77");
  EXPECT_EQ(MentionChannel{"123456789"}.toFullString(), "${#123456789}");
}

TEST(TextUtilsTest, ChannelMentionTextReadsTheChannelMap) {
  auto channel = std::make_shared<models::ChannelStruct>();
  channel->channelId = "900000001";
  channel->communityId = "B";
  channel->name = "general";
  // Stands in for the channel map: one known id, and null for others.
  storeLinks().channelOf = [channel](const std::string& id) { return id == channel->channelId ? channel : nullptr; };
  EXPECT_EQ(MentionChannelUtils::getDisplayText("900000001", "B"), "general");
  // The channel exists but belongs to community B, so asking for A finds nothing. The third
  // argument lifts that check in the next call, though it can't help an unknown id.
  EXPECT_EQ(MentionChannelUtils::getDisplayText("900000001", "A"), "Channel Not Found");
  EXPECT_EQ(MentionChannelUtils::getDisplayText("900000001", "A", true), "general");
  EXPECT_EQ(MentionChannelUtils::getDisplayText("5", "B", true), "Channel Not Found");
  storeLinks().reset();
}

TEST(TextUtilsTest, SortKeysAndAlphabetTags) {
  struct Case {
    QString name, key, tag;
  };
  // Keys are trimmed and lower-cased, with Chinese characters spelt out in Latin letters. A purely
  // Chinese name gets a space between syllables ("zhang san"), a mixed one does not ("wangalice").
  // The tag is the key's first letter in upper case, or "#" when the key is empty or starts with
  // something else, such as a digit or an emoji.
  const std::vector<Case> cases{
      {"  zoe", "zoe", "Z"},
      {"3ab", "3ab", "#"},
      {QString::fromUtf8("张三"), "zhang san", "Z"},
      {QString::fromUtf8("吕"), "lv", "L"},
      {QString::fromUtf8("王Alice"), "wangalice", "W"},
      {"Bob", "bob", "B"},
      {"   ", "", "#"},
      {QString::fromUtf8("\xF0\x9F\x98\x80x"), QString::fromUtf8("\xF0\x9F\x98\x80x"), "#"},
      {"Mia\t", "mia", "M"},
      // Characters spelt before, in the basic plane and beyond it, come back spelt alike.
      {QString::fromUtf8("\xF0\x9F\x98\x80\xE5\xBC\xA0\xF0\x9F\x98\x80\xE5\xBC\xA0"),
       QString::fromUtf8("\xF0\x9F\x98\x80zhang\xF0\x9F\x98\x80zhang"), "#"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(contactDisplayNameSortKey(c.name), c.key) << c.name.toStdString();
    EXPECT_EQ(contactAlphabetTag(c.name), c.tag) << c.name.toStdString();
  }
}

TEST(TextUtilsTest, DurationsTable) {
  EXPECT_EQ(formatMmSs(95s), "01:35");
  // Minutes do not roll over into hours in this format, so 125 minutes stay 125:00.
  EXPECT_EQ(formatMmSs(125min), "125:00");
  EXPECT_EQ(formatHhMmSs(3h + 4min + 5s), "03:04:05");
  // Past 24 hours a day count is put in front without padding: 26 h is one day and two hours.
  EXPECT_EQ(formatHhMmSs(26h), "1:02:00:00");
  EXPECT_EQ(_twoDigits(7), "07");

  // The largest unit that fits is used and the rest is cut off, not rounded: 90 minutes read "1
  // hour" and 500 ms "0 seconds". Exactly zero is the special case "never".
  const std::vector<std::pair<Duration, const char*>> friendly{
      {0s, "never"},      {26h, "1 day"},      {72h, "3 days"},  {90min, "1 hour"},    {125min, "2 hours"},
      {1min, "1 minute"}, {59s, "59 seconds"}, {1s, "1 second"}, {500ms, "0 seconds"},
  };
  for (const auto& [d, text] : friendly) EXPECT_EQ(formatHumanFriendly(d), text) << d.count();

  l10n::setLanguage(l10n::Language::zh);
  EXPECT_EQ(formatHumanFriendly(72h), QString::fromUtf8("3天"));
  // The language is global, and the texts expected elsewhere in these tests are English.
  l10n::setLanguage(l10n::Language::en);
}

TEST(TextUtilsTest, CountsTable) {
  // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000 and
  // 999.999 rounds to "1000K". Negative counts show as "0" in formatNum, while showMax99 leaves -5
  // alone and caps only from 100 up.
  const std::vector<std::tuple<int64_t, const char*, const char*>> cases{
      {999, "999", "99+"}, {1000, "1K", "99+"}, {1500, "1.5K", "99+"},    {-5, "0", "-5"},
      {100, "100", "99+"}, {99, "99", "99"},    {999999, "1000K", "99+"}, {2000000, "2M", "99+"},
  };
  for (const auto& [n, num, max] : cases) {
    EXPECT_EQ(formatNum(n), num) << n;
    EXPECT_EQ(showMax99(n), max) << n;
  }
}

TEST(TextUtilsTest, IsSelfComparesWithTheSignedInUser) {
  // With nobody signed in, no id is one's own.
  EXPECT_FALSE(isSelf("42"));
  api::LoggedInUser me;
  me.userId = "42";
  loggedInUser().setValue({std::make_shared<const api::LoggedInUser>(me)});
  EXPECT_TRUE(isSelf("42"));
  EXPECT_FALSE(isSelf("43"));
  // Signs the user out again, so that the global value does not leak into other tests.
  loggedInUser().setValue({});
}

}  // namespace
}  // namespace korvella::bl
