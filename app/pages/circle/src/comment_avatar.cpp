/*
 * Draws a single-colour circle whose visibility follows the state of a live user view. The view's
 * change signal and the end of component creation both lead to refresh(), which folds the view's
 * flags into fixed_, shown_ and url_; color() derives the fill from them. Painting goes through
 * updatePaintNode first and falls back to paint() when no scene node comes back.
 */
#include "app/pages/circle/src/comment_avatar.h"

#include <QtGui/QPainter>

#include "app/components/identity/src/user_info_opener.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::circle {

namespace {

struct CommentAvatarFace {
  QSizeF size;
  QImage disc;

  void draw(QPainter& painter) const {
    // A null disc stands for nothing to draw, as when the fill is transparent or the size is not
    // positive.
    if (!disc.isNull()) painter.drawImage(QPointF(0, 0), disc);
  }
};

}  // namespace

CommentAvatar::CommentAvatar(QQuickItem* parent)
    : QQuickPaintedItem(parent), live_(new components::LiveAvatar(this)) {
  setAntialiasing(true);
  connect(live_, &components::LiveAvatar::changed, this, &CommentAvatar::refresh);
}

void CommentAvatar::setUserId(const QString& value) {
  if (value == userId_) return;
  userId_ = value;
  // The live view gets the new key before keyChanged goes out, so a handler that reads
  // opensProfile is answered for the new user.
  live_->setUserId(value);
  emit keyChanged();
}

void CommentAvatar::setDiameter(qreal value) {
  if (value == size_) return;
  size_ = value;
  QQuickItem::setSize({value, value});
  update();
  emit changed();
}

void CommentAvatar::setFillColor(const QColor& value) {
  if (value == fillColor_) return;
  fillColor_ = value;
  update();
  emit changed();
}

bool CommentAvatar::opensProfile() const {
  return !live_->reserved() && components::UserInfoOpener::opensFor(userId_);
}

// The live view is made with the item: its key is set by the item's binding, and it subscribes once it is.
void CommentAvatar::classBegin() {
  QQuickPaintedItem::classBegin();
  live_->classBegin();
}

void CommentAvatar::componentComplete() {
  QQuickPaintedItem::componentComplete();
  live_->componentComplete();
  refresh();
}

void CommentAvatar::refresh() {
  // Changes that arrive while bindings are still being set are dropped; componentComplete() calls
  // here again to pick up the state.
  if (!isComponentComplete()) return;
  const bool reserved = live_->reserved(), loaded = live_->loaded(), deleted = live_->deleted();
  // Until the view has loaded, an unreserved user is neither fixed nor shown, so the disc stays
  // transparent. A loaded account gives shown, a loaded deleted one gives fixed, and a reserved
  // one is fixed without waiting for the load. The two are never true together.
  const bool fixed = reserved || (loaded && deleted), shown = !reserved && loaded && !deleted;
  const QString url = live_->url();
  if (fixed == fixed_ && shown == shown_ && url == url_) return;
  fixed_ = fixed;
  shown_ = shown;
  url_ = url;
  update();
  emit changed();
}

void CommentAvatar::paint(QPainter* painter) {
  if (color().alpha() == 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(color());
  painter->drawEllipse(QRectF(0, 0, size_, size_));
}

// The disc as the scene's rectangle node draws a round one, from the picture every row of that colour shares.
QSGNode* CommentAvatar::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<CommentAvatarFace>(window(), old, [&](CommentAvatarFace& out) {
        out.size = QSizeF(size_, size_);
        const QColor fill = color();
        out.disc = fill.alpha() == 0 || size_ <= 0
                       ? QImage()
                       : design::discPicture(fill, size_, window()->effectiveDevicePixelRatio());
      }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::circle
