#include "app/pages/circle/src/comment_status_text.h"

#include <QtGui/QPainter>

#include <algorithm>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::circle {

// What a status line draws, copied for the render pass.
struct CommentStatusFace {
  QSizeF size;
  // Glyphs may reach past their lines.
  QRectF bounds;
  design::ElidedLine text, reply;
  QPointF textAt, replyAt;
  QColor color, replyColor;

  void draw(QPainter& painter) const {
    text.draw(painter, textAt, color);
    if (!reply.text().isEmpty()) reply.draw(painter, replyAt, replyColor);
  }
};

namespace {

QFont lineFont() { return design::sharedRowFont({}, CommentStatusText::kPixelSize, QFont::Normal); }

}  // namespace

CommentStatusText::CommentStatusText(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  relayout();
}

void CommentStatusText::setText(const QString& value) {
  if (value == text_.text()) return;
  text_.set(value, lineFont(), -1);
  relayout();
}

void CommentStatusText::setReplyText(const QString& value) {
  if (value == reply_.text()) return;
  reply_.set(value, lineFont(), -1);
  relayout();
}

void CommentStatusText::setColor(const QColor& value) {
  if (value == color_) return;
  color_ = value;
  update();
  emit changed();
}

void CommentStatusText::setReplyColor(const QColor& value) {
  if (value == replyColor_) return;
  replyColor_ = value;
  update();
  emit changed();
}

void CommentStatusText::setLeading(qreal value) {
  if (value == leading_) return;
  leading_ = value;
  relayout();
}

qreal CommentStatusText::replyX() const {
  return reply_.text().isEmpty() ? -1 : leading_ + text_.naturalWidth() + kSpacing;
}

// Sized as the row was: the texts' widths with the spacing between them, as high as the taller piece.
void CommentStatusText::relayout() {
  const qreal textHeight = text_.height();
  qreal width = leading_ + text_.naturalWidth();
  if (!reply_.text().isEmpty()) width = replyX() + reply_.naturalWidth();
  setImplicitSize(width, textHeight);
  update();
  emit changed();
}

void CommentStatusText::paint(QPainter* painter) {
  text_.draw(*painter, {leading_, 0}, color_);
  if (!reply_.text().isEmpty()) reply_.draw(*painter, {replyX(), 0}, replyColor_);
}

// Drawn straight on the software scene, as the like and the body are: no picture of its own to fill and upload.
QSGNode* CommentStatusText::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<CommentStatusFace>(window(), old, [&](CommentStatusFace& out) {
        out.size = size();
        out.bounds = QRectF(QPointF(0, 0), QSizeF(std::max(width(), implicitWidth()), implicitHeight()))
                         .adjusted(-4, -4, 4, 4);
        out.text = text_;
        out.reply = reply_;
        out.textAt = {leading_, 0};
        out.replyAt = {replyX(), 0};
        out.color = color_;
        out.replyColor = replyColor_;
      }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::circle
