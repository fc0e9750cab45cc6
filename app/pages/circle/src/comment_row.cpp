#include "app/pages/circle/src/comment_row.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>

#include <algorithm>

#include "kvl_design/src/components/painted/painted_row_text.h"


namespace korvella::circle {

// The row's column: it tells the row of each item put in or taken out.
class CommentColumn : public QQuickItem {
 public:
  explicit CommentColumn(CommentRow* row) : QQuickItem(row), row_(row) {}

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override {
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) {
      row_->watch(data.item, change == ItemChildAddedChange);
      row_->polish();
    }
  }

 private:
  CommentRow* row_;
};

CommentRow::CommentRow(QQuickItem* parent)
    : QQuickItem(parent),
      avatar_(new CommentAvatar(this)),
      column_(new CommentColumn(this)),
      name_(new CommentName(column_)),
      body_(new CommentBody(column_)),
      status_(new CommentStatusText(column_)),
      like_(new CommentLike(column_)) {
  avatar_->setObjectName(QStringLiteral("commentAvatar"));
  name_->setObjectName(QStringLiteral("nickname"));
  body_->setObjectName(QStringLiteral("commentText"));
  status_->setObjectName(QStringLiteral("statusText"));
  like_->setObjectName(QStringLiteral("desktopLike"));
  // On mobile the like sits outside the column, and its width narrows it.
  connect(like_, &QQuickItem::widthChanged, this, [this] {
    if (!desktop_) polish();
  });
  setAcceptedMouseButtons(Qt::LeftButton);
  setCursor(Qt::PointingHandCursor);
}

void CommentRow::setAuthor(const QString& value) {
  if (value == author_) return;
  author_ = value;
  avatar_->setUserId(value);
  name_->setUserId(value);
  emit authorChanged();
}

void CommentRow::setColors(const QVariant& value) {
  colors_ = value;
  avatar_->setFillColor(design::themeToken(value, "fill01"));
  name_->setDefaultColor(design::themeToken(value, "text02"));
  body_->setColor(design::themeToken(value, "text01"));
  status_->setReplyColor(design::themeToken(value, "text02"));
  like_->setColors(value);
  colorStatus();
  emit colorsChanged();
}

void CommentRow::setSendState(const QString& value) {
  if (value == sendState_) return;
  sendState_ = value;
  status_->setLeading(sending() ? 12 + 8 : 0);
  colorStatus();
  emit sendStateChanged();
}

void CommentRow::colorStatus() {
  status_->setColor(design::themeToken(colors_, sendState_ == QLatin1String("failed") ? "redPrimary" : "text03"));
}

void CommentRow::setReply(bool value) {
  if (value == reply_) return;
  reply_ = value;
  changePlaces();
}

void CommentRow::setDesktop(bool value) {
  if (value == desktop_) return;
  desktop_ = value;
  like_->setObjectName(value ? QStringLiteral("desktopLike") : QStringLiteral("mobileLike"));
  like_->setStacked(!value);
  like_->setParentItem(value ? column_ : this);
  if (!value) like_->setY(8);
  changePlaces();
}

void CommentRow::setLeftInset(qreal value) {
  if (value == leftInset_) return;
  leftInset_ = value;
  changePlaces();
}

void CommentRow::setRightInset(qreal value) {
  if (value == rightInset_) return;
  rightInset_ = value;
  changePlaces();
}

void CommentRow::changePlaces() {
  if (isComponentComplete()) place();
  emit placesChanged();
}

std::array<QQmlParserStatus*, 5> CommentRow::ownItems() const { return {avatar_, name_, body_, status_, like_}; }

// The row's own items begin and complete with it: their keys are set by the row's bindings first.
void CommentRow::classBegin() {
  QQuickItem::classBegin();
  for (QQmlParserStatus* item : ownItems()) item->classBegin();
}

void CommentRow::componentComplete() {
  QQuickItem::componentComplete();
  // Placed first: the body wraps at the column's width as it completes.
  place();
  for (QQmlParserStatus* item : ownItems()) item->componentComplete();
  place();
}

void CommentRow::watch(QQuickItem* item, bool on) {
  for (auto signal : {&QQuickItem::visibleChanged, &QQuickItem::widthChanged, &QQuickItem::heightChanged}) {
    if (on)
      connect(item, signal, this, &QQuickItem::polish, Qt::UniqueConnection);
    else
      disconnect(item, signal, this, &QQuickItem::polish);
  }
}

void CommentRow::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  if (next.width() != old.width() && isComponentComplete()) place();
}

void CommentRow::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change == ItemVisibleHasChanged && data.boolValue && stale_) place();
}

void CommentRow::updatePolish() { place(); }

// As a column of spacing 4 stacks its items, skipping the hidden and the empty ones.
void CommentRow::place() {
  const qreal size = avatarSize();
  avatar_->setDiameter(size);
  avatar_->setPosition({leftInset_ + indent(), 8});
  const qreal columnX = avatar_->x() + size + 8;
  column_->setPosition({columnX, 8});
  column_->setWidth(width() - columnX - rightInset_ - 16 - (desktop_ ? 0 : like_->width() + 8));
  body_->setWidth(column_->width());
  if (!desktop_) like_->setX(width() - rightInset_ - 16 - like_->width());
  stale_ = !isVisible();
  if (stale_) return;
  qreal y = 0;
  bool first = true;
  for (QQuickItem* item : column_->childItems()) {
    if (!item->isVisible() || item->width() == 0 || item->height() == 0) continue;
    if (!first) y += kSpacing;
    first = false;
    item->setY(y);
    y += item->height();
  }
  column_->setHeight(y);
  setImplicitHeight(std::max(size, y) + 16);
}

void CommentRow::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  pressedAt_ = event->position();
  hold_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
  event->accept();
}

void CommentRow::mouseMoveEvent(QMouseEvent* event) {
  // Dragged past the threshold: a drag of the list under the row, not a tap.
  if (pressed_ && (event->position() - pressedAt_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance()) {
    pressed_ = false;
    hold_.stop();
  }
  event->accept();
}

void CommentRow::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = pressed_ && contains(event->position());
  pressed_ = false;
  hold_.stop();
  event->accept();
  if (tap) emit tapped(event->position());
}

void CommentRow::mouseUngrabEvent() {
  pressed_ = false;
  hold_.stop();
}

void CommentRow::timerEvent(QTimerEvent* event) {
  if (event->timerId() != hold_.timerId()) return QQuickItem::timerEvent(event);
  hold_.stop();
  if (!pressed_) return;
  pressed_ = false;
  emit longPressed();
}

}  // namespace korvella::circle
