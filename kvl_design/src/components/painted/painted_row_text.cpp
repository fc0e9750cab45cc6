#include "kvl_design/src/components/painted/painted_row_text.h"

#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextLine>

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

namespace {

constexpr QChar kEllipsis(0x2026);

// Lays `layout` out as one unwrapped line with the design metrics a Text item lays its lines out with.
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

// Centring anchors put the parent's centre on whole pixels, and the centred item's half on a whole pixel when
// its size, cut to whole pixels, is odd.
qreal anchorCentre(qreal size) { return qCeil(qRound(size) / 2.0); }
qreal itemCentre(qreal size) { return int(size) % 2 ? (size + 1) / 2 : size / 2; }

}  // namespace

QFont sharedRowFont(const QString& family, int pixelSize, QFont::Weight weight) {
  static QHash<QString, QFont> fonts;
  const QString key =
      family + QLatin1Char('/') + QString::number(pixelSize) + QLatin1Char('/') + QString::number(int(weight));
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    QFont font;
    if (!family.isEmpty()) font.setFamily(family);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    it = fonts.insert(key, font);
  }
  return *it;
}

void ElidedLine::set(const QString& text, const QFont& font, qreal width) {
  if (text != text_ || font != font_) {
    text_ = text;
    font_ = font;
    measured_ = false;
    wholeRuns_.clear();
    elidedFor_ = -1;
  }
  width_ = width;
}

void ElidedLine::measure() const {
  if (measured_) return;
  measured_ = true;
  if (text_.isEmpty()) {
    whole_.clearLayout();
    whole_.setText({});
    natural_ = 0;
    height_ = qCeil(QFontMetricsF(font_).height());
    return;
  }
  const QTextLine line = layOutLine(whole_, text_, font_, FLT_MAX);
  natural_ = line.naturalTextWidth();
  height_ = line.height();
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
  QTextLayout ellipsis;
  const qreal room = width_ - layOutLine(ellipsis, QString(kEllipsis), font_, FLT_MAX).naturalTextWidth();
  const QTextLine line = whole_.lineAt(0);
  int pos = 0;
  if (room >= 0) {
    int next = 0;
    do {
      pos = next;
      next = whole_.nextCursorPosition(pos, QTextLayout::SkipCharacters);
    } while (next < text_.size() && line.cursorToX(next) < room);
  }
  elidedText_ = room < 0 ? QString() : text_.left(pos) + kEllipsis;
  QTextLayout elided;
  layOutLine(elided, elidedText_, font_, width_);
  elidedRuns_ = elided.glyphRuns();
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
    if (wholeRuns_.isEmpty()) wholeRuns_ = whole_.glyphRuns();
    for (const QGlyphRun& run : std::as_const(wholeRuns_)) painter.drawGlyphRun(topLeft, run);
    return;
  }
  elide();
  for (const QGlyphRun& run : std::as_const(elidedRuns_)) painter.drawGlyphRun(topLeft, run);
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

}  // namespace korvella::design
