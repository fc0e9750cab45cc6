// Pieces for list rows that draw their texts themselves instead of holding a Text item per line: one line of
// plain text elided to a width and laid out only when its text, font or width changes, and the unread bubble.
// Placed as the Text items they stand in for would place their lines, so the rows look the same.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>
#include <QtGui/QTextLayout>

#include <memory>

class QPainter;

namespace korvella::design {

// One font per family, size and weight for every row: copies share the font's engines and glyph caches, where
// a font made by each row would look its engines up again.
QFont sharedRowFont(const QString& family, int pixelSize, QFont::Weight weight);

// Where a centring anchor puts an item `size` long within a parent `within` long, from the parent's start: the
// parent's centre on a whole pixel, the item's half rounded up when its whole-pixel size is odd. A row drawing a
// line in place of a centred Text item draws it from here.
qreal centredStart(qreal within, qreal size);

// One colour of the theme's colour set (a gadget) by its token name. The set has hundreds of tokens: each name is
// looked up once per process. Called on the GUI thread, where rows take their colours.
QColor themeToken(const QVariant& colors, const char* name);

// Lays `layout` out as one unwrapped line `width` wide, with the design metrics a Text item lays its lines out with.
QTextLine layOutLine(QTextLayout& layout, const QString& text, const QFont& font, qreal width);

// One unwrapped line as a Text item lays it out: its glyph runs and measures, from the rows' shared shapes. An
// empty text has no runs and the font's line height.
struct ShapedLine {
  QList<QGlyphRun> runs;
  qreal width = 0;
  qreal height = 0;
};
ShapedLine shapedLine(const QString& text, const QFont& font);

// One text shaped in one font, unwrapped: shared by every line showing that text in that font, so a row made
// again, or reused for a conversation shown a moment ago, finds its lines laid out already.
struct ShapedText;

class ElidedLine {
 public:
  // A negative width never elides.
  void set(const QString& text, const QFont& font, qreal width);
  // Only the width it is cut at (a negative one never cuts): the text and its shape stay.
  void setWidth(qreal width) { width_ = width; }
  // One glyph of the icon font at `pixelSize`, never elided; none for a code point of 0 or less.
  void setIconGlyph(int codePoint, int pixelSize);
  const QString& text() const { return text_; }
  // The width of the whole text: a Text item's implicit width.
  qreal naturalWidth() const;
  // The height of the line (whole pixels), as a Text item of one line is high.
  qreal height() const;
  // The text as drawn at the line's width: whole, or cut with an ellipsis.
  QString shownText() const;
  // Draws the line with its top left at `topLeft`, elided first if its width asks for it.
  void draw(QPainter& painter, QPointF topLeft, const QColor& color) const;

 private:
  void measure() const;
  bool elides() const;
  void elide() const;
  QString text_;
  QFont font_;
  qreal width_ = -1;
  // The whole text, looked up once per text and font; the elided form, made only when drawn too narrow.
  mutable bool measured_ = false;
  mutable std::shared_ptr<const ShapedText> whole_;
  mutable qreal natural_ = 0;
  mutable qreal height_ = 0;
  mutable qreal elidedFor_ = -1;
  mutable QString elidedText_;
  mutable std::shared_ptr<const ShapedText> elided_;
};

// The unread bubble centred in an 18-pixel box at `box`: a pill with the count, or a 6-pixel dot without one.
// The pill itself is drawn once per size and colour and then copied.
class BadgeBubble {
 public:
  void set(const QString& text, const QFont& font);
  // Where the bubble falls for a box at the origin.
  QRectF bounds() const;
  void draw(QPainter& painter, QPointF box, const QColor& fill, const QColor& textColor) const;

 private:
  ElidedLine label_;
};

}  // namespace korvella::design
