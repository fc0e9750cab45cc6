#include <gtest/gtest.h>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace {

using korvella::design::ElidedLine;
using korvella::design::sharedRowFont;

const QChar kEllipsis(0x2026);

qreal widthOf(const QString& text, const QFont& font) {
  ElidedLine line;
  line.set(text, font, -1);
  return line.naturalWidth();
}

TEST(ElidedLine, ElidesToTheLongestPrefixThatLeavesRoomForTheEllipsis) {
  const QFont font = sharedRowFont({}, 14, QFont::DemiBold);
  const QString title = QStringLiteral("Weekend hikers and friends");
  const qreal whole = widthOf(title, font);
  struct Case {
    const char* name;
    qreal width;
  };
  for (const Case& c : {Case{"a little short", whole - 1}, Case{"half", whole / 2}, Case{"a few letters", 30}}) {
    SCOPED_TRACE(c.name);
    ElidedLine line;
    line.set(title, font, c.width);
    const QString shown = line.shownText();
    ASSERT_TRUE(shown.endsWith(kEllipsis));
    const QString kept = shown.chopped(1);
    EXPECT_TRUE(title.startsWith(kept));
    EXPECT_LE(widthOf(shown, font), c.width);
    // One letter more would not fit beside the ellipsis.
    EXPECT_GT(widthOf(title.left(kept.size() + 1) + kEllipsis, font), c.width);
  }
}

TEST(ElidedLine, KeepsWhatFitsAndShowsNothingWithoutRoomForTheEllipsis) {
  const QFont font = sharedRowFont({}, 12, QFont::Normal);
  ElidedLine line;
  line.set(QStringLiteral("Mira"), font, 200);
  EXPECT_EQ(line.shownText(), QStringLiteral("Mira"));
  line.set(QStringLiteral("Mira"), font, -1);  // no limit
  EXPECT_EQ(line.shownText(), QStringLiteral("Mira"));
  line.set(QStringLiteral("Mira"), font, 1);
  EXPECT_EQ(line.shownText(), QString());
  // A narrower width elides again; the natural width stays the whole text's.
  line.set(QStringLiteral("a message from 800000"), font, 200);
  const QString wide = line.shownText();
  line.set(QStringLiteral("a message from 800000"), font, 60);
  EXPECT_LT(line.shownText().size(), wide.size());
  EXPECT_EQ(line.naturalWidth(), widthOf(QStringLiteral("a message from 800000"), font));
}

// Lines showing one text are laid out once and shared: never across fonts or elided widths.
TEST(ElidedLine, LinesOfOneTextKeepTheirOwnFontAndWidth) {
  const QString text = QStringLiteral("Person 800123");
  const QFont small = sharedRowFont({}, 12, QFont::Normal);
  const QFont title = sharedRowFont({}, 14, QFont::DemiBold);
  ElidedLine a, b;
  a.set(text, small, -1);
  b.set(text, title, -1);
  EXPECT_LT(a.naturalWidth(), b.naturalWidth());
  EXPECT_LT(a.height(), b.height());
  a.set(text, title, b.naturalWidth() * 0.8);
  b.set(text, title, b.naturalWidth() * 0.5);
  EXPECT_GT(a.shownText().size(), b.shownText().size());
  EXPECT_TRUE(b.shownText().endsWith(kEllipsis));
}

TEST(BadgeBubble, DotWithoutCountPillAroundItOtherwise) {
  const QFont font = sharedRowFont({}, 12, QFont::Normal);
  korvella::design::BadgeBubble bubble;
  bubble.set({}, font);
  EXPECT_EQ(bubble.bounds().size(), QSizeF(6, 6));
  bubble.set(QStringLiteral("5"), font);
  EXPECT_EQ(bubble.bounds().size(), QSizeF(18, 18));
  // Centred in its 18 box either way.
  EXPECT_DOUBLE_EQ(bubble.bounds().center().y(), 9);
  bubble.set(QStringLiteral("99"), font);
  const qreal two = bubble.bounds().width();
  bubble.set(QStringLiteral("..."), font);
  EXPECT_LE(bubble.bounds().width(), two + 6);
}

}  // namespace
