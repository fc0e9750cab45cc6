// A list row's plain text (a title, a subtitle, a trailing value) drawn by a painted item instead of a Text item:
// wrapped, cut to a number of lines, elided and spaced by a proportional line height as the Text item it stands in
// for, with the same implicit size, `lineCount`, `truncated` and `font`, each line shaped once and shared by every
// row showing it. A settings page makes several of these a row, and a Text item lays out and builds its glyph node
// for each.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQml/qqml.h>

#include <vector>

#include "kvl_design/src/components/painted/laid_out_item.h"
#include "kvl_design/src/components/painted/painted_row_text.h"
#include "kvl_design/src/components/painted/wrapped_lines.h"

namespace korvella::design {

class RowText : public LaidOutPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(KvlRowText)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY fontChanged FINAL)
  Q_PROPERTY(int weight READ weight WRITE setWeight NOTIFY fontChanged FINAL)
  Q_PROPERTY(QFont font READ font NOTIFY fontChanged FINAL)
  // Each line's room as a share of the font's line height; the room beyond the glyphs' falls under them.
  Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged FINAL)
  Q_PROPERTY(bool wrap READ wrap WRITE setWrap NOTIFY wrapChanged FINAL)
  Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY maximumLineCountChanged FINAL)
  Q_PROPERTY(bool elide READ elide WRITE setElide NOTIFY elideChanged FINAL)
  // Room above and below the lines, inside the item's implicit height, as a Text item's paddings.
  Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY paddingChanged FINAL)
  Q_PROPERTY(qreal bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY paddingChanged FINAL)
  // Lines placed and measured as a rich (markdown or HTML) Text item with a width places them: each line step on the
  // document layout's 1/64 px, and the implicit height short of what the line height adds to one line of the font.
  // A plain text can then stand in for such an item at its exact size.
  Q_PROPERTY(bool richMetrics READ richMetrics WRITE setRichMetrics NOTIFY richMetricsChanged FINAL)
  Q_PROPERTY(int lineCount READ lineCount NOTIFY laidOut FINAL)
  Q_PROPERTY(bool truncated READ truncated NOTIFY laidOut FINAL)

 public:
  explicit RowText(QQuickItem* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& value);
  QColor color() const { return color_; }
  void setColor(const QColor& value);
  int pixelSize() const { return pixelSize_; }
  void setPixelSize(int value);
  int weight() const { return weight_; }
  void setWeight(int value);
  QFont font() const;
  qreal lineHeight() const { return lineHeight_; }
  void setLineHeight(qreal value);
  bool wrap() const { return wrap_; }
  void setWrap(bool value);
  int maximumLineCount() const { return maximumLineCount_; }
  void setMaximumLineCount(int value);
  bool elide() const { return elide_; }
  void setElide(bool value);
  qreal topPadding() const { return topPadding_; }
  void setTopPadding(qreal value);
  qreal bottomPadding() const { return bottomPadding_; }
  void setBottomPadding(qreal value);
  bool richMetrics() const { return richMetrics_; }
  void setRichMetrics(bool value);
  int lineCount() const { return int(lines_.size()); }
  bool truncated() const { return truncated_; }

  void paint(QPainter* painter) override;

 signals:
  void textChanged();
  void colorChanged();
  void fontChanged();
  void lineHeightChanged();
  void wrapChanged();
  void maximumLineCountChanged();
  void elideChanged();
  void paddingChanged();
  void richMetricsChanged();
  void laidOut();

 protected:
  void relayout() override;
  void geometryChange(const QRectF& next, const QRectF& old) override;
  StackedLinesFace face() const;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  QString text_;
  QColor color_;
  int pixelSize_ = 14;
  int weight_ = 400;
  qreal lineHeight_ = 1;
  bool wrap_ = false;
  int maximumLineCount_ = 0;
  bool elide_ = true;
  bool truncated_ = false;
  qreal topPadding_ = 0;
  qreal bottomPadding_ = 0;
  bool richMetrics_ = false;
  // Whether each paragraph fit whole on its one line at the width laid out at, and the widest one's width: a
  // width that still holds them all changes no line, only where the lines would be cut.
  bool fitsWhole_ = false;
  qreal natural_ = 0;
  std::vector<ElidedLine> lines_;
};

}  // namespace korvella::design
