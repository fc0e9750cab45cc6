#include "kvl_design/src/components/painted/painted_glyph.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include "kvl_design/src/components/painted/atlas_picture_node.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::design {

struct GlyphFace {
  QSizeF size;
  QColor color;
  std::shared_ptr<const ElidedLine> line;

  void draw(QPainter& painter) const {
    if (line) line->draw(painter, QPointF(0, 0), color);
  }
};

namespace {

// The line of one glyph at one pixel size, measured before it is shared so that drawing it changes nothing. Items
// are laid out on the GUI thread only.
std::shared_ptr<const ElidedLine> iconLine(int codePoint, int pixelSize) {
  // Never destroyed: a line's font and layout must not outlive the application's fonts.
  static auto& lines = *new QHash<quint64, std::shared_ptr<const ElidedLine>>;
  const quint64 key = (quint64(quint32(codePoint)) << 32) | quint32(pixelSize);
  if (const auto it = lines.constFind(key); it != lines.cend()) return *it;
  auto line = std::make_shared<ElidedLine>();
  line->setIconGlyph(codePoint, pixelSize);
  (void)line->naturalWidth();
  if (lines.size() >= 512) lines.clear();
  return *lines.insert(key, std::move(line));
}

}  // namespace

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
  line_ = iconLine(codePoint_, int(size_));
  setImplicitSize(line_->naturalWidth(), line_->height());
  update();
}

GlyphFace PaintedGlyph::face() const { return {size(), color_, line_}; }

void PaintedGlyph::paint(QPainter* painter) { face().draw(*painter); }

// Under GL the glyph's picture goes to the shared atlas, so a bar's icon buttons draw as one batch.
QSGNode* PaintedGlyph::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  if (QSGNode* node = updateScenePaintedNode<GlyphFace>(window(), old, [&](GlyphFace& out) { out = face(); }))
    return node;
  return atlasPictureNode(*this, old);
}

}  // namespace korvella::design
