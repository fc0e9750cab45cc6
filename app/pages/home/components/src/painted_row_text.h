// Pieces for list rows that paint themselves instead of holding Text items: a one-line text elided at the right
// and shaped once until its text, font or width changes (kept as glyph runs), and the red unread bubble.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>

#include <QtCore/QList>

class QPainter;

namespace korvella::home {

class ElidedStaticText {
 public:
  // True when the layout changed (the caller repaints).
  bool set(const QString& text, const QFont& font, qreal width);
  const QString& text() const { return text_; }
  // As wide as the elided text, as high as its line in whole pixels.
  qreal width() const { return elidedWidth_; }
  qreal height() const { return lineHeight_; }
  // With its line's top left at `topLeft`.
  void draw(QPainter& painter, QPointF topLeft, const QColor& color) const;

 private:
  QString text_;
  QFont font_;
  qreal width_ = -1;
  qreal elidedWidth_ = 0;
  qreal lineHeight_ = 0;
  QList<QGlyphRun> runs_;
};

// The unread bubble in an 18 square box: a 6 dot without a count, else an 18 high pill around the count
// ("..." from 100 on) in 12 white; `font` gives the family of the count.
struct BadgeBubble {
  int count = 0;  // 0 draws the dot
  QColor fill;
  QColor textColor;
  QFont font;

  // The bubble's width (the dot's 6, else at least 18).
  qreal width() const;
  // Centred on `center`.
  void draw(QPainter& painter, QPointF center) const;
};

}  // namespace korvella::home
