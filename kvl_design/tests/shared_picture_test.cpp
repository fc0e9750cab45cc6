// Shared pictures: one per 8-bit colour, whichever full-precision colour asked for it first.
#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QImage>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::design {
namespace {

// Translucent colours whose full values differ but round to one 8-bit value: premultiplied from their full
// values, the drawn pixels differ too.
TEST(SharedPicture, ColoursThatRoundAlikeShareThePictureOfTheirEightBitValue) {
  // An 8-bit colour's neighbour in full precision, rounding to it.
  auto nudged = [](QRgb rgba, int by) {
    auto channel = [by](int v) { return quint16(v * 257 + by); };
    return QColor::fromRgba64(channel(qRed(rgba)), channel(qGreen(rgba)), channel(qBlue(rgba)), channel(qAlpha(rgba)));
  };
  struct Pair {
    const char* name;
    QRgb rgba;
    int first, second;  // the nudges of each channel's full value
  };
  const Pair pairs[] = {{"faint, below", 0x1a4080c0, -120, -60}, {"half, above", 0x80305090, 60, 120}};
  qreal diameter = 23;  // a size of each pair's own: the pictures are shared across the program
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.name);
    const QColor first = nudged(pair.rgba, pair.first), second = nudged(pair.rgba, pair.second);
    ASSERT_EQ(first.rgba(), pair.rgba);
    ASSERT_EQ(second.rgba(), pair.rgba);
    const QImage eightBit = roundedSquarePicture(QColor::fromRgba(pair.rgba), diameter, diameter / 2, 1.5);
    // Else the pair would not show which colour the picture was drawn from.
    ASSERT_NE(roundedSquarePicture(first, diameter, diameter / 2, 1.5), eightBit);
    ASSERT_NE(roundedSquarePicture(second, diameter, diameter / 2, 1.5), eightBit);
    EXPECT_EQ(discPicture(first, diameter, 1.5), eightBit);
    EXPECT_EQ(discPicture(second, diameter, 1.5), eightBit);
    diameter += 2;
  }
}

}  // namespace
}  // namespace korvella::design
