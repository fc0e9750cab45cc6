// The avatar card's dominant colour and the bounded cache of results.
#include <gtest/gtest.h>

#include <QtGui/QPainter>

#include "app/pages/video_room/components/avatar_palette.h"

namespace korvella::call {
namespace {

// The format has an alpha channel, so a transparent fill stays transparent instead of turning into
// a solid colour.
QImage filled(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

TEST(AvatarPaletteTest, DominantColor) {
  QImage mostlyBlue = filled({100, 100}, QColor(20, 40, 200));
  {
    // The inner scope destroys the painter, which ends painting before the picture is copied into
    // the table. Green covers 30 of 100 rows and blue keeps 70.
    QPainter p(&mostlyBlue);
    p.fillRect(0, 0, 100, 30, QColor(30, 200, 60));
  }
  QImage roundRed = filled({64, 64}, Qt::transparent);
  {
    QPainter p(&roundRed);
    p.setBrush(QColor(220, 30, 30));
    p.setPen(Qt::NoPen);
    // QPainter does not antialias by default, so the circle's edge adds no blended colours.
    p.drawEllipse(QRect(20, 20, 24, 24));  // less than a fifth of the picture; the rest is transparent
  }
  struct Case {
    const char* name;
    QImage image;
    std::optional<QRgb> expected;
  };
  const Case cases[] = {
      {"one colour", filled({7, 300}, QColor(250, 180, 10)), qRgb(250, 180, 10)},
      {"the larger area wins", mostlyBlue, qRgb(20, 40, 200)},
      {"transparent pixels do not count", roundRed, qRgb(220, 30, 30)},
      {"fully transparent", filled({40, 40}, Qt::transparent), std::nullopt},
      {"no picture", QImage(), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = dominantColor(c.image);
    // Presence is asserted first because the next line dereferences both values.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
    // The names have the form "#rrggbb", so alpha is left out and a failure prints readable
    // colours.
    if (got) EXPECT_EQ(QColor(*got).name().toStdString(), QColor(*c.expected).name().toStdString()) << c.name;
  }
}

TEST(AvatarPaletteTest, TheCacheKeepsTheMostRecentlyAskedWithinItsBound) {
  AvatarPaletteCache cache(2);
  const auto done = [](QRgb rgb) { return QtFuture::makeReadyFuture(std::optional<QRgb>(rgb)); };
  cache.insert("a", done(1));
  cache.insert("b", done(2));
  // Looking up counts as use. With a bound of 2, inserting "c" must therefore push out "b",
  // although "a" was inserted earlier.
  ASSERT_TRUE(cache.find("a"));  // "a" is now the more recent
  cache.insert("c", done(3));
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_FALSE(cache.find("b")) << "the least recently asked goes first";
  ASSERT_TRUE(cache.find("a"));
  EXPECT_EQ(cache.find("c")->result(), std::optional<QRgb>(3));
}

// The address alone is the key. The second picture is black, so a second computation would show up
// as a different colour.
TEST(AvatarPaletteTest, AnAddressIsWorkedOutOnceWhileCached) {
  AvatarPaletteCache cache(4);
  auto first = avatarPaletteFor("u1", filled({32, 32}, QColor(10, 120, 240)), cache);
  // A second card with another picture under the same address shares the first result.
  auto second = avatarPaletteFor("u1", filled({32, 32}, Qt::black), cache);
  // Both results are waited for before they are read, and the cache must hold one entry for the
  // two requests.
  first.waitForFinished();
  second.waitForFinished();
  EXPECT_EQ(QColor(*second.result()).name().toStdString(), QColor(10, 120, 240).name().toStdString());
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace korvella::call
