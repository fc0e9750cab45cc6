/*
 * Breaks a text into lines with QTextLayout and turns them into strings or shaped ElidedLines that
 * a row can draw itself. wrappedLines() does the breaking for the other two functions:
 * shownLines() reworks its last string when that is too wide, and wrappedElidedLines() shapes each
 * string. StackedLinesFace then carries shaped lines and paints them downwards.
 */
#include "kvl_design/src/components/painted/wrapped_lines.h"

#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::design {

QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines) {
  if (text.isEmpty()) return {QString()};
  QTextLayout layout;
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  layout.setFont(font);
  layout.setTextOption(option);
  layout.setText(text);
  QStringList out;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max<qreal>(width, 0));
    // With `maxLines` 2 the second line is the last: it takes everything from its start to the end
    // of the text, not just what fits.
    const bool last = maxLines > 0 && out.size() == maxLines - 1;
    QString part = last ? text.mid(line.textStart()) : text.mid(line.textStart(), line.textLength());
    while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
    out << part;
    if (last) break;
  }
  layout.endLayout();
  return out;
}

QStringList shownLines(const QString& text, const QFont& font, qreal width, int maxLines) {
  QStringList lines = wrappedLines(text, font, width, maxLines);
  // Fewer lines than allowed means the text ran out first, so nothing was cut.
  if (maxLines <= 0 || lines.size() < maxLines) return lines;
  const QString rest = lines.back();
  ElidedLine whole;
  whole.set(rest, font, width);
  if (whole.naturalWidth() <= width) return lines;
  // The last line as the Text item lays it out, broken anywhere; it keeps at most all but that line's last two
  // characters before the ellipsis.
  QTextLayout anywhere;
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAnywhere);
  option.setUseDesignMetrics(true);
  anywhere.setFont(font);
  anywhere.setTextOption(option);
  anywhere.setText(rest);
  anywhere.beginLayout();
  QTextLine line = anywhere.createLine();
  line.setLineWidth(std::max<qreal>(width, 0));
  // A line of 12 characters allows 10 before the ellipsis; one of a single character allows none,
  // not -1.
  const int most = std::max(0, line.textLength() - 2);
  anywhere.endLayout();
  QString shown = whole.shownText();
  if (!shown.isEmpty()) shown.chop(1);
  if (shown.size() > most) shown = rest.left(most);
  lines.back() = shown + QChar(0x2026);
  return lines;
}

std::vector<ElidedLine> wrappedElidedLines(const QString& text, const QFont& font, qreal width, int maxLines) {
  // A width of -1 leaves the lines uncut.
  const qreal cut = maxLines > 0 ? width : -1;
  std::vector<ElidedLine> lines(1);
  lines.front().set(text, font, cut);
  if (lines.front().naturalWidth() <= width) return lines;
  const QStringList texts = wrappedLines(text, font, width, maxLines);
  lines.resize(size_t(texts.size()));
  for (qsizetype i = 0; i < texts.size(); ++i) lines[size_t(i)].set(texts[i], font, cut);
  return lines;
}

StackedLinesFace StackedLinesFace::of(const QQuickItem& item, const std::vector<ElidedLine>& lines, qreal lineHeight,
                                      const QColor& color) {
  // The wider of the two widths covers text that overflows the item. A text of 100 by 40 gets
  // bounds from (-4, -4), 108 by 48.
  const QRectF text(QPointF(0, 0), QSizeF(std::max(item.width(), item.implicitWidth()), item.implicitHeight()));
  return {item.size(), text.adjusted(-4, -4, 4, 4), lines, lineHeight, color};
}

void StackedLinesFace::draw(QPainter& painter) const {
  qreal y = top;
  for (const ElidedLine& line : lines) {
    line.draw(painter, {0, y}, color);
    y += line.height() * lineHeight;
  }
}

}  // namespace korvella::design
