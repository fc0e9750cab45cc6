#include "app/pages/home/components/src/painted_row_text.h"

#include <QtGui/QFontMetricsF>

#include <cmath>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include "kvl_design/src/components/button/button_style.h"

namespace korvella::home {

namespace {
// One unwrapped line of `text`: its glyphs and width, and the line's height as a Text item takes it (whole
// pixels, rounded up), so the line is centred where the item would put it.
qreal shape(const QString& text, const QFont& font, QList<QGlyphRun>* runs, qreal* lineHeight) {
  QTextLayout layout(text, font);
  layout.setCacheEnabled(true);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) {
    runs->clear();
    *lineHeight = std::ceil(QFontMetricsF(font).height());
    return 0;
  }
  *runs = layout.glyphRuns();
  *lineHeight = line.height();
  return line.naturalTextWidth();
}
}  // namespace

bool ElidedStaticText::set(const QString& text, const QFont& font, qreal width) {
  if (text == text_ && font == font_ && width == width_) return false;
  text_ = text;
  font_ = font;
  width_ = width;
  const QFontMetricsF metrics(font);
  // Shaped once when it fits, which is the common case; a second time, elided, when not.
  elidedWidth_ = shape(text, font, &runs_, &lineHeight_);
  if (elidedWidth_ > width + 0.01)
    elidedWidth_ = shape(metrics.elidedText(text, Qt::ElideRight, std::max<qreal>(0, width)), font, &runs_,
                         &lineHeight_);
  return true;
}

void ElidedStaticText::draw(QPainter& painter, QPointF topLeft, const QColor& color) const {
  if (runs_.isEmpty()) return;
  painter.setPen(color);
  // The runs hold their glyphs on the line's baseline, the line's top at 0.
  for (const QGlyphRun& run : runs_) painter.drawGlyphRun(topLeft, run);
}

namespace {
QFont countFont(QFont font) {
  font.setPixelSize(12);
  return font;
}
}  // namespace

qreal BadgeBubble::width() const {
  if (count < 1) return 6;
  return std::max<qreal>(18, QFontMetricsF(countFont(font)).horizontalAdvance(design::max99(count)));
}

void BadgeBubble::draw(QPainter& painter, QPointF center) const {
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  const qreal h = count < 1 ? 6 : 18;
  const qreal w = width();
  const QRectF pill(center.x() - w / 2, center.y() - h / 2, w, h);
  painter.drawRoundedRect(pill, h / 2, h / 2);
  if (count < 1) return;
  painter.setFont(countFont(font));
  painter.setPen(textColor);
  painter.drawText(pill, Qt::AlignCenter, design::max99(count));
}

}  // namespace korvella::home
