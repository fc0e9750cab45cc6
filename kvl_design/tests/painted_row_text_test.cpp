#include <gtest/gtest.h>

#include <memory>

#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "kvl_design/src/components/painted/painted_row_text.h"
#include "kvl_design/src/components/painted/pictured_scene.h"
#include "kvl_design/src/components/painted/wrapped_lines.h"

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

// A window's rows are drawn on its render thread; closing the window ends that thread and the font data Qt kept
// for it. A shared line first drawn by such a thread, then by others that come and go, draws alike every time.
TEST(ElidedLine, ALineIsDrawnAlikeByRenderThreadsThatComeAndGo) {
  const QFont font = sharedRowFont({}, 14, QFont::Normal);
  ElidedLine line;
  line.set(QStringLiteral("Drawn first by a window that closed"), font, -1);
  const auto drawOnANewThread = [&line] {
    QImage image(320, 32, QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<QThread> thread(QThread::create([&] {
      image.fill(Qt::transparent);
      QPainter painter(&image);
      line.draw(painter, {2, 2}, Qt::black);
    }));
    thread->start();
    EXPECT_TRUE(thread->wait(10000));
    return image;
  };
  const QImage first = drawOnANewThread();
  QImage blank(first.size(), first.format());
  blank.fill(Qt::transparent);
  EXPECT_NE(first, blank) << "nothing drawn";
  for (int window = 0; window < 4; ++window) {
    SCOPED_TRACE(window);
    EXPECT_EQ(drawOnANewThread(), first);
  }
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

// A scene that names how far it paints gets a narrower picture, laid where the whole one would lie: the same
// pixels as the whole picture over the whole item, also where the picture is scaled (a size of no whole pixels
// at a fractional ratio) or placed between pixels.
struct NarrowScene {
  QSizeF size;
  void draw(QPainter& p) const {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    p.drawRoundedRect(QRectF(4, 4, 20, size.height() - 8), 6, 6);
    ElidedLine line;
    line.set(QStringLiteral("general"), sharedRowFont({}, 14, QFont::DemiBold), -1);
    line.draw(p, QPointF(28, 4), Qt::black);
  }
  qreal paintedWidth() const { return 90; }
};

TEST(PicturedScene, ANarrowerPictureLeavesThePixelsOfTheWholeOne) {
  struct Case {
    const char* name;
    QSizeF size;
    qreal dpr;
    QPointF at;
  };
  for (const Case& c : {Case{"whole pixels", {200, 32}, 1, {0, 0}}, Case{"between pixels", {200, 32}, 1, {0.5, 0.25}},
                        Case{"scaled", {100.1, 31.5}, 1.25, {0, 0}}}) {
    SCOPED_TRACE(c.name);
    korvella::design::PicturedScene<NarrowScene> pictured;
    pictured.scene.size = pictured.size = c.size;
    pictured.dpr = c.dpr;
    const auto draw = [&](const auto& paint) {
      QImage image(qCeil(210 * c.dpr), qCeil(40 * c.dpr), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter p(&image);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.scale(c.dpr, c.dpr);
      p.translate(c.at);
      paint(p);
      return image;
    };
    const QImage whole = draw([&](QPainter& painter) {
      QImage picture(qCeil(c.size.width() * c.dpr), qCeil(c.size.height() * c.dpr),
                     QImage::Format_ARGB32_Premultiplied);
      picture.setDevicePixelRatio(c.dpr);
      picture.fill(Qt::transparent);
      QPainter p(&picture);
      p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
      pictured.scene.draw(p);
      p.end();
      painter.drawImage(QRectF(QPointF(0, 0), c.size), picture);
    });
    const QImage narrow = draw([&](QPainter& p) { pictured.draw(p); });
    EXPECT_EQ(pictured.picture.width(), qCeil(90 * c.dpr));
    EXPECT_TRUE(narrow == whole);
  }
}

// The lines a Text item as wide, in the same font, shows: as many, holding the whole text in order, and the last one
// allowed cut where the Text item cuts it.
TEST(WrappedLines, BreakWhereATextItemOfTheSameWidthBreaks) {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nText { wrapMode: Text.Wrap; elide: Text.ElideRight }", QUrl());
  std::unique_ptr<QObject> item(component.create());
  ASSERT_TRUE(item) << component.errorString().toStdString();
  const QFont font = sharedRowFont({}, 14, QFont::Normal);
  item->setProperty("font", font);
  const QString sentence = QStringLiteral("Operator 2 changed the permissions of the channel general for everyone");
  struct Case {
    const char* name;
    QString text;
    qreal width;
    int maxLines;
  };
  for (const Case& c : {Case{"fits", QStringLiteral("Banned Boris"), 300, 0},
                        Case{"three lines", sentence, 180, 0},
                        Case{"a word longer than the line", QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b"), 120, 0},
                        Case{"spaces where it breaks", QStringLiteral("one   two   three   four"), 70, 0},
                        Case{"cut at two lines", sentence, 180, 2},
                        Case{"two lines, no more", QStringLiteral("How do I move a channel into a category?"), 200, 2}}) {
    SCOPED_TRACE(c.name);
    item->setProperty("text", c.text);
    item->setProperty("width", c.width);
    item->setProperty("maximumLineCount", c.maxLines > 0 ? c.maxLines : 1000);
    const QStringList lines = korvella::design::wrappedLines(c.text, font, c.width, c.maxLines);
    ASSERT_EQ(lines.size(), item->property("lineCount").toInt());
    QString joined = lines.join(QString());
    EXPECT_EQ(joined.remove(QLatin1Char(' ')), QString(c.text).remove(QLatin1Char(' ')));
    for (const QString& line : lines.mid(0, lines.size() - 1)) EXPECT_LE(widthOf(line, font), c.width) << line.toStdString();
    ElidedLine last;
    last.set(lines.back(), font, c.width);
    EXPECT_EQ(last.shownText() != lines.back(), item->property("truncated").toBool());
    // Ready to draw: the same lines, only the last one allowed cut, a line that fits shaped whole.
    const std::vector<ElidedLine> shaped = korvella::design::wrappedElidedLines(c.text, font, c.width, c.maxLines);
    ASSERT_EQ(qsizetype(shaped.size()), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) EXPECT_EQ(shaped[size_t(i)].text(), lines[i]);
    for (size_t i = 0; i + 1 < shaped.size(); ++i) EXPECT_EQ(shaped[i].shownText(), shaped[i].text());
    EXPECT_EQ(shaped.back().shownText() != lines.back(), item->property("truncated").toBool());
  }
}

}  // namespace
