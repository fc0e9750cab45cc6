// Where a text breaks into lines as a Text item of the same width wraps it (at word boundaries, or anywhere in a
// word longer than the line), for rows that draw their texts themselves: each line can then be an ElidedLine,
// shaped once and shared.
#pragma once

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQuick/QQuickItem>

#include <vector>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::design {

// Each line's text, trailing spaces dropped; an empty text is one empty line. With `maxLines` above zero, the
// last line allowed holds the rest of the text, which its ElidedLine, as wide as the lines, cuts with an ellipsis
// as the Text item's elide does.
QStringList wrappedLines(const QString& text, const QFont& font, qreal width, int maxLines = 0);

// The lines a Text item that wraps, shows at most `maxLines` and elides at the right draws, each as it draws it,
// to be drawn unelided. A text it cuts ends where the Text item ends it: the Text item breaks its last line
// anywhere and cuts that line before its last character, so the ellipsis can come a letter or two before where
// the eliding of the rest of the text alone would put it.
QStringList shownLines(const QString& text, const QFont& font, qreal width, int maxLines);

// The same lines, each ready to draw: a text that fits on one line is shaped once, without a wrapping layout (most
// titles do). With `maxLines` above zero the last line is cut with an ellipsis at `width`; without, no line is cut.
std::vector<ElidedLine> wrappedElidedLines(const QString& text, const QFont& font, qreal width, int maxLines = 0);

// A wrapped text's face as the scene copies it: the lines one below the other from `top` down, each its height
// times `lineHeight` lower, within the bounds of the item's text (glyphs may reach past their lines).
struct StackedLinesFace {
  QSizeF size;
  QRectF bounds;
  std::vector<ElidedLine> lines;
  qreal lineHeight = 1;
  QColor color;
  qreal top = 0;

  static StackedLinesFace of(const QQuickItem& item, const std::vector<ElidedLine>& lines, qreal lineHeight,
                             const QColor& color);
  void draw(QPainter& painter) const;
};

}  // namespace korvella::design
