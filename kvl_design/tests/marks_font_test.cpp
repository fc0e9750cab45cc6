// The full-width marks of our own texts come from the bundled marks face, drawn as the CJK face draws them; CJK
// text itself still comes from the system's CJK face.
#include <gtest/gtest.h>

#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QPainterPath>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>

#include <vector>

#include "kvl_design/src/theme/theme.h"

namespace korvella::design {
namespace {

const QString kFullWidthMarks = QStringLiteral("？！（）：～「」");

QFont designFontAt(int weight) {
  ThemeSwitcher::instance();  // puts the design family's substitutes in place
  QFont font(ThemeControls().fontFamily());
  font.setPixelSize(14);
  font.setWeight(QFont::Weight(weight));
  return font;
}

QRawFont rawFontOf(const QString& family, int weight) {
  QFont font(family);
  font.setPixelSize(14);
  font.setWeight(QFont::Weight(weight));
  font.setStyleStrategy(QFont::NoFontMerging);
  return QRawFont::fromFont(font);
}

struct FaceRun {
  QString family;
  QString style;
  QString text;
};

// The faces a laid-out line draws with, and the characters each draws, in the text's order.
std::vector<FaceRun> faceRuns(const QString& text, int weight) {
  QTextLayout layout(text, designFontAt(weight));
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::vector<FaceRun> out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QList<QGlyphRun> at = layout.glyphRuns(int(i), 1);
    EXPECT_EQ(at.size(), 1) << "character " << i;
    if (at.isEmpty()) continue;
    const QRawFont raw = at[0].rawFont();
    if (out.empty() || out.back().family != raw.familyName() || out.back().style != raw.styleName())
      out.push_back({raw.familyName(), raw.styleName(), {}});
    out.back().text += text.at(i);
  }
  return out;
}

TEST(MarksFont, EveryMarkHasTheCjkFacesOutlineAdvanceAndLineMetrics) {
  ThemeSwitcher::instance();
  for (int weight : {400, 700}) {
    const QRawFont marks = rawFontOf(QStringLiteral("Korvella Marks"), weight);
    const QRawFont cjk = rawFontOf(QStringLiteral("Noto Sans CJK SC"), weight);
    ASSERT_EQ(marks.familyName(), "Korvella Marks");
    ASSERT_EQ(cjk.familyName(), "Noto Sans CJK SC");
    EXPECT_EQ(marks.styleName().toStdString(), cjk.styleName().toStdString()) << weight;
    EXPECT_EQ(marks.ascent(), cjk.ascent()) << weight;
    EXPECT_EQ(marks.descent(), cjk.descent()) << weight;
    EXPECT_EQ(marks.leading(), cjk.leading()) << weight;
    for (QChar mark : kFullWidthMarks) {
      SCOPED_TRACE(QString(mark).toStdString() + " at " + std::to_string(weight));
      const QList<quint32> m = marks.glyphIndexesForString(QString(mark));
      const QList<quint32> c = cjk.glyphIndexesForString(QString(mark));
      ASSERT_EQ(m.size(), 1);
      ASSERT_NE(m[0], 0u);
      EXPECT_EQ(marks.advancesForGlyphIndexes(m), cjk.advancesForGlyphIndexes(c));
      EXPECT_EQ(marks.pathForGlyph(m[0]), cjk.pathForGlyph(c[0]));
    }
  }
}

TEST(MarksFont, EnglishTextTakesItsMarkFromTheMarksFaceAndCjkTextStaysOnTheSystemFace) {
  struct Case {
    QString text;
    std::vector<std::pair<QString, QString>> families;  // family, the characters it draws
  };
  const std::vector<Case> cases = {
      {QStringLiteral("Forget password？"),
       {{"Noto Sans", "Forget password"}, {"Korvella Marks", "？"}}},
      {QStringLiteral("你好，世界"), {{"Noto Sans CJK SC", "你好，世界"}}},
      {QStringLiteral("忘记密码？"), {{"Noto Sans CJK SC", "忘记密码"}, {"Korvella Marks", "？"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const std::vector<FaceRun> got = faceRuns(c.text, 400);
    ASSERT_EQ(got.size(), c.families.size());
    for (size_t i = 0; i < got.size(); ++i) {
      // A family reached through the substitution comes back as the substitution spells it, in lower case.
      EXPECT_EQ(got[i].family.toLower().toStdString(), c.families[i].first.toLower().toStdString());
      EXPECT_EQ(got[i].text.toStdString(), c.families[i].second.toStdString());
    }
  }
}

// The marks face must answer each weight with the style the CJK collection answers it with, or a medium or bold
// label would get a mark of another weight (or a synthetic bold) than it had.
TEST(MarksFont, EachWeightPicksTheStyleTheCjkFacePicks) {
  for (int weight : {300, 400, 500, 600, 700, 900}) {
    SCOPED_TRACE(weight);
    const std::vector<FaceRun> got = faceRuns(QStringLiteral("Why？"), weight);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].family.toLower().toStdString(), "korvella marks");
    QFont cjk = designFontAt(weight);
    cjk.setFamily(QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(got[1].style.toStdString(), QRawFont::fromFont(cjk).styleName().toStdString());
  }
}

}  // namespace
}  // namespace korvella::design
