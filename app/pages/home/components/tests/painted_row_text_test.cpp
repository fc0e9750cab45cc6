/*
 * Checks the text and the badge of a painted channel row, then the row as a whole.
 * ElidedStaticText is judged by what `set` returns and by its measured size, BadgeBubble by its
 * width alone. The last test paints a row into an image and probes pixels, so its coordinates hold
 * only for a row of 264 by 40 with name and badge in their present places.
 */
#include "app/pages/home/components/src/painted_channel_row.h"
#include "app/pages/home/components/src/painted_row_text.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaProperty>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

#include "kvl_design/src/design_token/tokens_bundle.h"

namespace korvella::home {
namespace {

// Sized in pixels, not points, so the size doesn't depend on the screen's resolution.
QFont font14() {
  QFont f;
  f.setPixelSize(14);
  return f;
}

TEST(ElidedStaticText, LaysOutAgainOnlyWhenTextFontOrWidthChange) {
  ElidedStaticText t;
  // `set` returns whether it laid the text out anew. After the first call each one changes a
  // single input, except the repeat, which must return false.
  EXPECT_TRUE(t.set("general", font14(), 200));
  EXPECT_FALSE(t.set("general", font14(), 200));
  EXPECT_TRUE(t.set("general", font14(), 100));
  QFont bold = font14();
  bold.setWeight(QFont::DemiBold);
  EXPECT_TRUE(t.set("general", bold, 100));
  EXPECT_TRUE(t.set("random", bold, 100));
}

TEST(ElidedStaticText, ElidesAtTheRightWithinItsWidth) {
  const QFontMetricsF m(font14());
  const QString longName = QString("announcements-and-news-").repeated(4);
  struct Case {
    QString text;
    qreal width;
    bool elided;
  } const cases[] = {{"general", 200, false}, {longName, 120, true}, {longName, 0, true}};
  for (const auto& c : cases) {
    ElidedStaticText t;
    t.set(c.text, font14(), c.width);
    // The 0.01 allows for rounding in fractional text widths. At a width of 0 practically nothing
    // may remain.
    EXPECT_LE(t.width(), std::max<qreal>(0, c.width) + 0.01) << c.text.toStdString();
    // Elision is recognised by a laid-out width below the advance of the full text.
    EXPECT_EQ(t.width() < m.horizontalAdvance(c.text) - 0.01, c.elided) << c.text.toStdString();
    // The height is rounded up to whole pixels and is the same for elided text, even at width 0.
    EXPECT_DOUBLE_EQ(t.height(), std::ceil(m.height()));
  }
}

TEST(BadgeBubble, DotWithoutCountPillAroundItOtherwise) {
  const QFont f;
  EXPECT_EQ((BadgeBubble{0, Qt::red, Qt::white, f}.width()), 6);
  EXPECT_EQ((BadgeBubble{5, Qt::red, Qt::white, f}.width()), 18);
  // From 100 on the pill holds "...", no wider than for 99.
  EXPECT_LE((BadgeBubble{1000, Qt::red, Qt::white, f}.width()), (BadgeBubble{99, Qt::red, Qt::white, f}.width()) + 6);
}

// The row draws in the theme's colours, read by their token names: a mistaken name would draw nothing.
TEST(PaintedChannelRow, DrawsItsSurfaceNameAndBadgeInTheThemeColours) {
  const auto colors = design::KvlDesignTokensBundle::light().colors();
  PaintedChannelRow row;
  row.setSize({264, 40});
  row.setColors(QVariant::fromValue(colors));
  // The expected colour is looked up below by property name, which needs the gadget's meta object,
  // so the test stops here without one.
  ASSERT_NE(QVariant::fromValue(colors).metaType().metaObject(), nullptr);
  row.setName("general");
  row.setGlyph(0xF1CA);
  row.setSelected(true);
  row.badge()->setShow(true);
  row.badge()->setCount(3);
  // Paints over white without a window, so a pixel the row leaves alone stays white. Each call
  // paints the row's state at that moment.
  const auto draw = [&] {
    QImage image(264, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    row.paint(&p);
    return image;
  };
  const QImage image = draw();
  const QVariant set = QVariant::fromValue(colors);
  const QMetaObject* meta = set.metaType().metaObject();
  const QColor error =
      meta->property(meta->indexOfProperty("schemesError")).readOnGadget(set.constData()).value<QColor>();
  // Beside the count's digit, inside the pill.
  EXPECT_EQ(image.pixelColor(264 - 9 - 6, 20).rgb(), error.rgb());
  // This point near the top edge is clear of name and badge, so the surface must have coloured it.
  EXPECT_NE(image.pixelColor(120, 2).rgb(), QColor(Qt::white).rgb()) << "the selected surface";
  // Glyph shapes vary with the font, so one dark pixel in the name's area is enough.
  bool inked = false;
  for (int x = 32; x < 80 && !inked; ++x)
    for (int y = 10; y < 30 && !inked; ++y) inked = qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(inked) << "the name";

  // A category shows no badge, whatever it is given.
  row.setCategory(true);
  EXPECT_NE(draw().pixelColor(264 - 9 - 6, 20).rgb(), error.rgb());
}

}  // namespace
}  // namespace korvella::home
