#include "app/pages/home/components/src/painted_channel_row.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaProperty>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>

#include "kvl_design/src/design_token/tokens_bundle.h"

namespace korvella::home {
namespace {

// The row draws in the theme's colours, read by their token names: a mistaken name would draw nothing.
TEST(PaintedChannelRow, DrawsItsSurfaceNameAndBadgeInTheThemeColours) {
  const auto colors = design::KvlDesignTokensBundle::light().colors();
  PaintedChannelRow row;
  row.setSize({264, 40});
  row.setColors(QVariant::fromValue(colors));
  ASSERT_NE(QVariant::fromValue(colors).metaType().metaObject(), nullptr);
  row.setName("general");
  row.setGlyph(0xF1CA);
  row.setSelected(true);
  row.badge()->setShow(true);
  row.badge()->setCount(3);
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
  EXPECT_NE(image.pixelColor(120, 2).rgb(), QColor(Qt::white).rgb()) << "the selected surface";
  bool inked = false;
  for (int x = 32; x < 80 && !inked; ++x)
    for (int y = 10; y < 30 && !inked; ++y) inked = qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(inked) << "the name";

  // A category shows no badge, whatever it is given.
  row.setCategory(true);
  EXPECT_NE(draw().pixelColor(264 - 9 - 6, 20).rgb(), error.rgb());
}

// Under the software renderer a row draws through a picture that rows of the same looks share: a row like another
// draws its pixels, and a row whose looks change (its count, its selection) paints anew.
TEST(PaintedChannelRow, RowsOfTheSameLooksShareTheirPictureAndOthersPaintTheirOwn) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QQuickWindow window;
  window.resize(264, 80);
  const QVariant colors = QVariant::fromValue(design::KvlDesignTokensBundle::light().colors());
  PaintedChannelRow first(window.contentItem()), second(window.contentItem());
  for (PaintedChannelRow* row : {&first, &second}) {
    row->setSize({264, 40});
    row->setColors(colors);
    row->setName("general");
    row->setGlyph(0xF1CA);
    row->badge()->setShow(true);
    row->badge()->setCount(3);
  }
  second.setY(40);
  const auto half = [&](int top) { return window.grabWindow().copy(0, top, 264, 40); };
  ASSERT_EQ(half(0), half(40));

  second.badge()->setCount(12);
  const QImage counted = half(40);
  EXPECT_NE(counted, half(0)) << "the count is drawn anew";
  second.setSelected(true);
  EXPECT_NE(half(40), counted) << "the selected surface";
  second.setSelected(false);
  EXPECT_EQ(half(40), counted) << "back to the looks it had";
  second.badge()->setCount(3);
  EXPECT_EQ(half(40), half(0));
}

}  // namespace
}  // namespace korvella::home
