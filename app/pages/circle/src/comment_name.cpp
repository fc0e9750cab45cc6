#include "app/pages/circle/src/comment_name.h"

#include <QtGui/QPainter>

#include <algorithm>

#include "kvl_design/src/components/painted/scene_painter.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::circle {

namespace {

struct CommentNameFace {
  QSizeF size;
  // Glyphs may reach past their line.
  QRectF bounds;
  design::ElidedLine line;
  QColor color;

  void draw(QPainter& painter) const { line.draw(painter, {0, 0}, color); }
};

}  // namespace

CommentName::CommentName(QQuickItem* parent)
    : QQuickPaintedItem(parent), live_(new components::LiveNickname(this)) {
  setAntialiasing(true);
  line_.set({}, font(), -1);
  connect(live_, &components::LiveNickname::changed, this, &CommentName::refresh);
  resize();
}

QFont CommentName::font() const {
  return design::sharedRowFont(design::ThemeControls().fontFamily(), kPixelSize, QFont::Normal);
}

void CommentName::setUserId(const QString& value) {
  if (value == userId()) return;
  live_->setUserId(value);
  emit keyChanged();
}

void CommentName::setCommunityId(const QString& value) {
  if (value == communityId()) return;
  live_->setCommunityId(value);
  emit keyChanged();
}

void CommentName::setDefaultColor(const QColor& value) {
  if (value == defaultColor_) return;
  defaultColor_ = value;
  refresh();
}

void CommentName::setTrailing(qreal value) {
  if (value == trailing_) return;
  trailing_ = value;
  resize();
  emit changed();
}

void CommentName::setMinimumHeight(qreal value) {
  if (value == minimumHeight_) return;
  minimumHeight_ = value;
  resize();
  emit changed();
}

// The live view is made with the item: its keys are set by the item's bindings, and it subscribes once they are.
void CommentName::classBegin() {
  QQuickPaintedItem::classBegin();
  live_->classBegin();
}

void CommentName::componentComplete() {
  QQuickPaintedItem::componentComplete();
  live_->componentComplete();
  refresh();
}

void CommentName::refresh() {
  if (!isComponentComplete()) return;
  const bool named = live_->hasName();
  const QString shown = named ? live_->name() : QString();
  const QColor color = live_->roleColor().isValid() ? live_->roleColor() : defaultColor_;
  if (named == named_ && shown == line_.text() && color == color_) return;
  named_ = named;
  line_.set(shown, font(), -1);
  color_ = color;
  resize();
  update();
  emit changed();
}

// As the Text item it stands in for: its implicit size the line's (an empty line keeps the font's height), its
// size nothing until the name is known, then the line with the room after it, at least the mark's height.
void CommentName::resize() {
  setImplicitSize(line_.naturalWidth(), line_.height());
  setSize({named_ ? line_.naturalWidth() + trailing_ : 0,
           std::max(named_ ? line_.height() : 0, minimumHeight_)});
}

void CommentName::paint(QPainter* painter) { line_.draw(*painter, {0, 0}, color_); }

QSGNode* CommentName::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<CommentNameFace>(window(), old, [&](CommentNameFace& out) {
        out.size = size();
        out.bounds = QRectF(QPointF(0, 0), QSizeF(implicitWidth(), implicitHeight())).adjusted(-4, -4, 4, 4);
        out.line = line_;
        out.color = color_;
      }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::circle
