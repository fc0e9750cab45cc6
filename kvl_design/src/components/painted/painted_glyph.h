// One glyph of the design icon font drawn by a painted item instead of a Text item: placed, sized and drawn as
// the icon item is (its implicit size is the line's), for the controls a view makes many of at once. A Text
// item lays out, builds its glyph node and looks its font up for each use.
#pragma once

#include <memory>

#include <QtGui/QColor>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::design {

struct GlyphFace;

class PaintedGlyph : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(KvlGlyph)
  Q_PROPERTY(int codePoint READ codePoint WRITE setCodePoint NOTIFY codePointChanged FINAL)
  Q_PROPERTY(qreal size READ glyphSize WRITE setSize NOTIFY sizeChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)

 public:
  explicit PaintedGlyph(QQuickItem* parent = nullptr);

  int codePoint() const { return codePoint_; }
  void setCodePoint(int codePoint);
  // Not size(): the item's own size keeps that name.
  qreal glyphSize() const { return size_; }
  void setSize(qreal size);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

  void paint(QPainter* painter) override;
  void componentComplete() override;

 signals:
  void codePointChanged();
  void sizeChanged();
  void colorChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void relayout();
  GlyphFace face() const;

  int codePoint_ = 0;
  qreal size_ = 24;
  QColor color_;
  // Shared by every glyph item of that code point and size: laid out once, drawn on any render thread.
  std::shared_ptr<const ElidedLine> line_;
};

}  // namespace korvella::design
