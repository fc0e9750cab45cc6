#include "kvl_design/src/components/painted/painted_row_text.h"

#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <atomic>
#include <cfloat>

namespace korvella::design {

QColor themeToken(const QVariant& colors, const char* name) {
  const QMetaObject* meta = colors.metaType().metaObject();
  if (!meta) return {};
  static QHash<const char*, int> indexes;
  auto found = indexes.find(name);
  if (found == indexes.end()) found = indexes.insert(name, meta->indexOfProperty(name));
  return *found < 0 ? QColor() : meta->property(*found).readOnGadget(colors.constData()).value<QColor>();
}

struct ShapedText {
  QTextLayout layout;
  qreal natural = 0;
  qreal height = 0;
  // Names the shape's glyph runs in each thread's own store: an address may be a later shape's.
  quint64 id = 0;
};

QTextLine layOutLine(QTextLayout& layout, const QString& text, const QFont& font, qreal width) {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setUseDesignMetrics(true);
  layout.setCacheEnabled(true);
  layout.setFont(font);
  layout.setTextOption(option);
  layout.setText(text);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(width);
  line.setPosition({0, 0});
  layout.endLayout();
  return line;
}

namespace {

constexpr QChar kEllipsis(0x2026);

struct ShapeKey {
  QString text;
  QFont font;
  qreal width;
  bool operator==(const ShapeKey& o) const { return width == o.width && text == o.text && font == o.font; }
};
size_t qHash(const ShapeKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font, key.width); }

// Lines are shaped on the GUI thread and drawn on the render threads.
QMutex& shapesLock() {
  static QMutex lock;
  return lock;
}

// The shape of `text` in `font` laid out at `width`, made once while fewer than a few thousand are kept: the
// rows shown again (a list opened again, rows reused while scrolling back) take theirs without shaping.
std::shared_ptr<const ShapedText> shaped(const QString& text, const QFont& font, qreal width) {
  // Never destroyed: a shape's layout must not outlive the application's fonts.
  static auto& shapes = *new QHash<ShapeKey, std::shared_ptr<const ShapedText>>;
  ShapeKey key{text, font, width};
  {
    const QMutexLocker locked(&shapesLock());
    if (auto it = shapes.constFind(key); it != shapes.constEnd()) return *it;
  }
  static std::atomic<quint64> lastId{0};
  auto shape = std::make_shared<ShapedText>();
  shape->id = ++lastId;
  const QTextLine line = layOutLine(shape->layout, text, font, width);
  shape->natural = line.naturalTextWidth();
  shape->height = line.height();
  const QMutexLocker locked(&shapesLock());
  if (shapes.size() >= 2048) shapes.clear();
  return *shapes.insert(std::move(key), std::move(shape));
}

// A glyph run holds the font data of the thread that made it, which Qt keeps per thread and lets go when the
// thread ends: closing a window ends its render thread, and a run it made, drawn later from another window's,
// reads freed font data. So each thread makes and keeps its own runs of a shared shape, and they go with it.
QList<QGlyphRun> runsOf(const ShapedText& shape) {
  thread_local QHash<quint64, QList<QGlyphRun>> runs;
  if (auto it = runs.constFind(shape.id); it != runs.constEnd()) return *it;
  QList<QGlyphRun> made;
  {
    const QMutexLocker locked(&shapesLock());
    made = shape.layout.glyphRuns();
  }
  if (runs.size() >= 2048) runs.clear();
  return *runs.insert(shape.id, std::move(made));
}

void drawShape(QPainter& painter, QPointF topLeft, const ShapedText& shape) {
  const QList<QGlyphRun> runs = runsOf(shape);
  for (const QGlyphRun& run : runs) painter.drawGlyphRun(topLeft, run);
}

// Centring anchors put the parent's centre on whole pixels, and the centred item's half on a whole pixel when
// its size, cut to whole pixels, is odd.
qreal anchorCentre(qreal size) { return qCeil(qRound(size) / 2.0); }
qreal itemCentre(qreal size) { return int(size) % 2 ? (size + 1) / 2 : size / 2; }

struct FontKey {
  QString family;
  int pixelSize;
  int weight;
  bool operator==(const FontKey& o) const {
    return pixelSize == o.pixelSize && weight == o.weight && family == o.family;
  }
};
size_t qHash(const FontKey& key, size_t seed = 0) { return qHashMulti(seed, key.family, key.pixelSize, key.weight); }

}  // namespace

ShapedLine shapedLine(const QString& text, const QFont& font) {
  ShapedLine line;
  if (text.isEmpty()) {
    line.height = qCeil(QFontMetricsF(font).height());
    return line;
  }
  const auto shape = shaped(text, font, FLT_MAX);
  line.runs = runsOf(*shape);
  line.width = shape->natural;
  line.height = shape->height;
  return line;
}

QFont sharedRowFont(const QString& family, int pixelSize, QFont::Weight weight) {
  static QHash<FontKey, QFont> fonts;
  FontKey key{family, pixelSize, int(weight)};
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    QFont font;
    if (!family.isEmpty()) font.setFamily(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    it = fonts.insert(std::move(key), font);
  }
  return *it;
}

void ElidedLine::setIconGlyph(int codePoint, int pixelSize) {
  const char32_t glyph = char32_t(codePoint);
  set(codePoint > 0 ? QString::fromUcs4(&glyph, 1) : QString(),
      sharedRowFont(QStringLiteral("icons"), pixelSize, QFont::Normal), -1);
}

void ElidedLine::set(const QString& text, const QFont& font, qreal width) {
  if (text != text_ || font != font_) {
    text_ = text;
    font_ = font;
    measured_ = false;
    whole_.reset();
    elidedFor_ = -1;
    elided_.reset();
  }
  width_ = width;
}

void ElidedLine::measure() const {
  if (measured_) return;
  measured_ = true;
  if (text_.isEmpty()) {
    natural_ = 0;
    height_ = qCeil(QFontMetricsF(font_).height());
    return;
  }
  whole_ = shaped(text_, font_, FLT_MAX);
  natural_ = whole_->natural;
  height_ = whole_->height;
}

qreal ElidedLine::naturalWidth() const {
  measure();
  return natural_;
}

qreal ElidedLine::height() const {
  measure();
  return height_;
}

bool ElidedLine::elides() const {
  measure();
  return width_ >= 0 && natural_ > width_;
}

// Elided as a Text item elides: whole graphemes while their width stays under the room left beside the
// ellipsis.
void ElidedLine::elide() const {
  if (elidedFor_ == width_) return;
  elidedFor_ = width_;
  const qreal room = width_ - shaped(QString(kEllipsis), font_, FLT_MAX)->natural;
  int pos = 0;
  if (room >= 0) {
    // The shared layout's cursor tables are filled on first use.
    const QMutexLocker locked(&shapesLock());
    const QTextLayout& whole = whole_->layout;
    const QTextLine line = whole.lineAt(0);
    int next = 0;
    do {
      pos = next;
      next = whole.nextCursorPosition(pos, QTextLayout::SkipCharacters);
    } while (next < text_.size() && line.cursorToX(next) < room);
  }
  elidedText_ = room < 0 ? QString() : text_.left(pos) + kEllipsis;
  elided_ = elidedText_.isEmpty() ? nullptr : shaped(elidedText_, font_, width_);
}

QString ElidedLine::shownText() const {
  if (!elides()) return text_;
  elide();
  return elidedText_;
}

void ElidedLine::draw(QPainter& painter, QPointF topLeft, const QColor& color) const {
  measure();
  if (text_.isEmpty()) return;
  painter.setPen(color);
  if (!elides()) {
    drawShape(painter, topLeft, *whole_);
    return;
  }
  elide();
  if (elided_) drawShape(painter, topLeft, *elided_);
}

void BadgeBubble::set(const QString& text, const QFont& font) { label_.set(text, font, -1); }

QRectF BadgeBubble::bounds() const {
  const bool hasText = !label_.text().isEmpty();
  const qreal h = hasText ? 18 : 6;
  const qreal w = hasText ? qMax<qreal>(18, label_.naturalWidth()) : 6;
  return {9 - anchorCentre(w), 9 - anchorCentre(h), w, h};
}

void BadgeBubble::draw(QPainter& painter, QPointF box, const QColor& fill, const QColor& textColor) const {
  const QRectF r = bounds().translated(box);
  if (r.topLeft() == r.topLeft().toPoint()) {
    // Rows paint on the render thread, and each window may have its own.
    static QMutex lock;
    static QHash<QString, QImage> pills;
    const QMutexLocker locked(&lock);
    const QString key = QString::number(r.width()) + QLatin1Char('x') + QString::number(r.height()) + QLatin1Char('/') +
                        QString::number(fill.rgba(), 16);
    auto it = pills.find(key);
    if (it == pills.end()) {
      QImage pill(qCeil(r.width()), qCeil(r.height()), QImage::Format_ARGB32_Premultiplied);
      pill.fill(Qt::transparent);
      QPainter p(&pill);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(fill);
      p.drawRoundedRect(QRectF(0, 0, r.width(), r.height()), r.height() / 2, r.height() / 2);
      p.end();
      it = pills.insert(key, pill);
    }
    painter.drawImage(r.topLeft().toPoint(), *it);
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  }
  if (label_.text().isEmpty()) return;
  // The label's line is no lower than its font: centred on the bubble as the anchors centre it.
  const qreal x = r.x() + anchorCentre(r.width()) - itemCentre(label_.naturalWidth());
  const qreal y = r.y() + anchorCentre(r.height()) - anchorCentre(qMax<qreal>(12, label_.height()));
  label_.draw(painter, {x, y}, textColor);
}

qreal centredStart(qreal within, qreal size) { return anchorCentre(within) - itemCentre(size); }

}  // namespace korvella::design
