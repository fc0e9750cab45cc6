// A message's rich text drawn by one item from a layout shared by every item showing the same markup at the same
// width, font and line height. A rich Text lays its document out several times over (implicit size, each width
// change, reuse) and its scene holds a node per glyph run; this one lays the markup out once per key and draws it
// with the scene's painter, placed as the Text's scene would place it.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include <limits>
#include <memory>

namespace korvella::im {

struct RichTextLayout;

// The unwrapped width of `html` in `font`, as a rich Text gives it; remembered per text, font and line height.
// The document it lays out is kept a little while for the text's item to lay out at its width.
double richTextNaturalWidth(const QString& html, const QFont& font, qreal lineHeight = 1);

class PaintedRichText : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged FINAL)
  // A QTextOption::WrapMode, as Text's wrap modes are numbered.
  Q_PROPERTY(int wrapMode READ wrapMode WRITE setWrapMode NOTIFY wrapModeChanged FINAL)
  // At most this many lines, the last one cut short with an ellipsis where the text goes on.
  Q_PROPERTY(int maximumLineCount READ maximumLineCount WRITE setMaximumLineCount NOTIFY maximumLineCountChanged FINAL)
  Q_PROPERTY(bool truncated READ truncated NOTIFY truncatedChanged FINAL)
  // The widest the item may be; above 0 the item takes the unwrapped width of its text up to it. It is set before
  // the text is laid out, so a new text is laid out once, at its own width, where a binding of the width to the
  // text would lay it out at the old width first.
  Q_PROPERTY(qreal fitWidth READ fitWidth WRITE setFitWidth NOTIFY fitWidthChanged FINAL)
  Q_PROPERTY(QString hoveredLink READ hoveredLink NOTIFY linkHovered FINAL)

 public:
  explicit PaintedRichText(QQuickItem* parent = nullptr);
  ~PaintedRichText() override;

  QString text() const { return text_; }
  void setText(const QString& v);
  QFont font() const { return font_; }
  void setFont(const QFont& v);
  QColor color() const { return color_; }
  void setColor(const QColor& v);
  qreal lineHeight() const { return lineHeight_; }
  void setLineHeight(qreal v);
  int wrapMode() const { return wrapMode_; }
  void setWrapMode(int v);
  int maximumLineCount() const { return maximumLineCount_; }
  void setMaximumLineCount(int v);
  bool truncated() const;
  qreal fitWidth() const { return fitWidth_; }
  void setFitWidth(qreal v);
  QString hoveredLink() const { return hoveredLink_; }

  // Lays `html` out as this item would show it, for another item that will: the shared layouts keep it.
  Q_INVOKABLE void layOutAhead(const QString& html) const;

  // The link under a point of the item, empty where there is none.
  Q_INVOKABLE QString linkAt(qreal x, qreal y) const;

  void paint(QPainter* painter) override;

 signals:
  void textChanged();
  void fontChanged();
  void colorChanged();
  void lineHeightChanged();
  void wrapModeChanged();
  void maximumLineCountChanged();
  void truncatedChanged();
  void fitWidthChanged();
  void linkHovered(const QString& link);
  void linkActivated(const QString& link);

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;

 private:
  void relayout();
  // The width the item takes for `html` while it fits its text.
  qreal fittedWidth(const QString& html) const;
  void hover(const QString& link);
  // The height of a line of the font, in whole pixels, as a Text rounds it.
  int fontHeight();

  QString text_;
  QFont font_;
  QColor color_ = Qt::black;
  qreal lineHeight_ = 1;
  int wrapMode_ = 4;  // Text.Wrap
  int maximumLineCount_ = std::numeric_limits<int>::max();
  int fontHeight_ = -1;
  qreal fitWidth_ = 0;
  bool fitting_ = false;
  QString hoveredLink_, pressedLink_;
  std::shared_ptr<const RichTextLayout> layout_;
};

}  // namespace korvella::im
