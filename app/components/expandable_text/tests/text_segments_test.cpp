/*
 * Checks parseText against a table of whole segment lists, and cutText against properties rather
 * than exact positions, since glyph widths depend on the font the machine supplies.
 */
#include "app/components/expandable_text/src/text_segments.h"

#include <gtest/gtest.h>

#include <QtGui/QFontMetricsF>

namespace korvella::components {
namespace {

// The helpers build segments as parseText does: a keyword's name drops its sign, an address
// repeats its text.
TextSegment plain(const QString& t) { return {t, std::nullopt, false, false, false}; }
TextSegment hashtag(const QString& t) { return {t, t.mid(1), true, false, false}; }
TextSegment mention(const QString& t) { return {t, t.mid(1), false, true, false}; }
TextSegment url(const QString& t) { return {t, t, false, false, true}; }

TEST(ParseText, Table) {
  struct Case {
    QString text;
    std::vector<TextSegment> segments;
  };
  // The "a#b" and "#a#b" rows cover a sign right after a letter, where no keyword starts; the
  // SITE.IO row holds that a host in capitals is no address.
  const std::vector<Case> cases{
      {"", {}},
      {"see #tag and @abc", {plain("see "), hashtag("#tag"), plain(" and "), mention("@abc")}},
      {"a#b", {plain("a#b")}},
      {"#start here", {hashtag("#start"), plain(" here")}},
      {"#a#b", {hashtag("#a"), plain("#b")}},
      {"go site.io/x now", {plain("go "), url("site.io/x"), plain(" now")}},
      {"go SITE.IO/X now", {plain("go SITE.IO/X now")}},
      {"line\n@you", {plain("line\n"), mention("@you")}},
      {"x https://a.example.com/p?q=1 y", {plain("x "), url("https://a.example.com/p?q=1"), plain(" y")}},
      {"# alone", {plain("# alone")}},
      {"#snake_case9!", {hashtag("#snake_case9"), plain("!")}},
      // Devanagari: letters with their combining vowel signs belong to the keyword.
      {u"नमस्ते #हिन्दी"_qs, {plain(u"नमस्ते "_qs), hashtag(u"#हिन्दी"_qs)}},
      // CJK ideographs are alphabetic; the ideographic full stop is not.
      {u"@小明。你好"_qs, {mention(u"@小明"_qs), plain(u"。你好"_qs)}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseText(c.text), c.segments) << c.text.toStdString();
}

TEST(ParseText, EqualSegmentsHashAlike) {
  EXPECT_EQ(qHash(hashtag("#a")), qHash(hashtag("#a")));
  // The two differ in their flags alone; the text "#a" and the name "a" are the same.
  EXPECT_NE(hashtag("#a"), mention("#a"));
}

TEST(CutText, ShortTextsAreNotCut) {
  QFont font;
  font.setPixelSize(16);
  EXPECT_FALSE(cutText("short", font, 300, 3, 24, 20).exceeds);
}

TEST(CutText, ALongTextIsCutOnItsLastLineBeforeTheEndingRun) {
  QFont font;
  font.setPixelSize(16);
  // 400 characters, far more than three lines of 200 pixels hold at this size.
  const QString text = QString("word ").repeated(80);
  const QFontMetricsF metrics(font);
  const double ending = metrics.horizontalAdvance(u"\u2026 "_qs);
  const auto cut = cutText(text, font, 200, 3, 24, ending);
  ASSERT_TRUE(cut.exceeds);
  // What is kept, with the ending run, still takes three lines at most.
  const QString kept = text.left(cut.cut) + u"\u2026 "_qs;
  EXPECT_FALSE(cutText(kept, font, 200, 3, 24, ending).exceeds);
  // A cut of 0 would pass the check above, so this bound asks for a real share of the text.
  EXPECT_GT(cut.cut, 20);
  EXPECT_LT(cut.cut, text.size());
}

}  // namespace
}  // namespace korvella::components
