#include "kvl_design/src/components/painted/painted_glyph.h"

#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::design {

struct GlyphFace {
  QSizeF size;
  QColor color;
  ElidedLine line;

  void draw(QPainter& painter) const { line.draw(painter, QPointF(0, 0), color); }
};

PaintedGlyph::PaintedGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void PaintedGlyph::setCodePoint(int codePoint) {
  if (codePoint == codePoint_) return;
  codePoint_ = codePoint;
  relayout();
  emit codePointChanged();
}

void PaintedGlyph::setSize(qreal size) {
  if (size == size_) return;
  size_ = size;
  relayout();
  emit sizeChanged();
}

void PaintedGlyph::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  emit colorChanged();
}

void PaintedGlyph::componentComplete() {
  QQuickPaintedItem::componentComplete();
  relayout();
}

// The icon item's font: the icon family at the whole pixel size its size gives.
void PaintedGlyph::relayout() {
  if (!isComponentComplete()) return;
  line_.setIconGlyph(codePoint_, int(size_));
  setImplicitSize(line_.naturalWidth(), line_.height());
  update();
}

GlyphFace PaintedGlyph::face() const { return {size(), color_, line_}; }

void PaintedGlyph::paint(QPainter* painter) { face().draw(*painter); }

QSGNode* PaintedGlyph::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = updateScenePaintedNode<GlyphFace>(window(), old, [&](GlyphFace& out) { out = face(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::design
