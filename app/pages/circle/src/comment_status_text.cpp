#include "app/pages/circle/src/comment_status_text.h"

#include <QtGui/QPainter>

namespace korvella::circle {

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

}  // namespace korvella::circle
