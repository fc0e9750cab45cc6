#include "app/components/im/message_menu/hover_toolbar.h"

#include <algorithm>

namespace korvella::im {

QPointF hoverToolbarPosition(const QRectF& bubble, const QRectF& list) {
  constexpr double kRoomBeside = 128, kGap = 8, kOverLeft = 116, kOverUp = 18, kToolbarWidth = 120;
  QPointF at = list.right() - bubble.right() >= kRoomBeside
                   ? QPointF(bubble.right() + kGap, bubble.top())
                   : QPointF(bubble.right() - kOverLeft, bubble.top() - kOverUp);
  at.setX(std::clamp(at.x(), list.left(), std::max(list.right() - kToolbarWidth, list.left())));
  return at;
}

HoverToolbarButtons hoverToolbarButtons(models::MessageType type, bool encrypted) {
  const bool call = type == models::MessageType::call || type == models::MessageType::awsCall;
  return {.reaction = !call && !encrypted};
}

void HoverToolbarSteps::rowEntered() {
  hovering = true;
  tryShow();
}

void HoverToolbarSteps::rowLeft() {
  hovering = false;
  tryHide();
}

void HoverToolbarSteps::toolbarEntered() {
  toolbarHovering = true;
  tryShow();
}

void HoverToolbarSteps::toolbarLeft() {
  toolbarHovering = false;
  tryHide();
}

void HoverToolbarSteps::lockChanged(bool v) {
  locked = v;
  // Once a menu closes, only the toolbar whose row is under the pointer stays.
  if (!locked) setShown(hovering && sent);
}

void HoverToolbarSteps::frameEnded() {
  if (shown && !layerShown) layerShown = true;
}

void HoverToolbarSteps::hideTimerFired() {
  hidePending = false;
  if (!shown && layerShown) layerShown = false;
}

void HoverToolbarSteps::dismiss() {
  hovering = false;
  toolbarHovering = false;
  setShown(false);
}

void HoverToolbarSteps::tryShow() {
  if (!sent || locked) return;
  setShown(true);
}

void HoverToolbarSteps::tryHide() {
  if (locked || hovering || toolbarHovering) return;
  setShown(false);
}

void HoverToolbarSteps::setShown(bool v) {
  if (shown == v) return;
  shown = v;
  // A change either way cancels a pending hide; a new one starts when the toolbar is to go.
  hidePending = !v;
}

HoverToolbarState::HoverToolbarState(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(50);
  connect(&timer_, &QTimer::timeout, this, [this] { run([](HoverToolbarSteps& s, bool) { s.hideTimerFired(); }); });
}

void HoverToolbarState::run(void (*step)(HoverToolbarSteps&, bool), bool arg) {
  const HoverToolbarSteps before = steps_;
  step(steps_, arg);
  if (steps_.hidePending && !before.hidePending)
    timer_.start();
  else if (!steps_.hidePending)
    timer_.stop();
  // Shown after the frame in which it was asked for.
  if (steps_.shown && !steps_.layerShown && !frameQueued_) {
    frameQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          frameQueued_ = false;
          run([](HoverToolbarSteps& s, bool) { s.frameEnded(); });
        },
        Qt::QueuedConnection);
  }
  if (before.shown != steps_.shown || before.layerShown != steps_.layerShown || before.sent != steps_.sent ||
      before.locked != steps_.locked)
    emit changed();
}

void HoverToolbarState::setSent(bool v) {
  if (v == steps_.sent) return;
  run(
      [](HoverToolbarSteps& s, bool sent) {
        s.sent = sent;
        if (!sent) s.dismiss();
      },
      v);
}

void HoverToolbarState::setLocked(bool v) {
  if (v == steps_.locked) return;
  run([](HoverToolbarSteps& s, bool locked) { s.lockChanged(locked); }, v);
}

void HoverToolbarState::setHideDelay(int ms) {
  if (ms == timer_.interval()) return;
  timer_.setInterval(ms);
  emit hideDelayChanged();
}

void HoverToolbarState::rowEntered() {
  run([](HoverToolbarSteps& s, bool) { s.rowEntered(); });
}
void HoverToolbarState::rowLeft() {
  run([](HoverToolbarSteps& s, bool) { s.rowLeft(); });
}
void HoverToolbarState::toolbarEntered() {
  run([](HoverToolbarSteps& s, bool) { s.toolbarEntered(); });
}
void HoverToolbarState::toolbarLeft() {
  run([](HoverToolbarSteps& s, bool) { s.toolbarLeft(); });
}
void HoverToolbarState::dismiss() {
  run([](HoverToolbarSteps& s, bool) { s.dismiss(); });
}

namespace {

QQuickItem* contentOf(QQuickItem* view) {
  return view ? view->property("contentItem").value<QQuickItem*>() : nullptr;
}

QQuickItem* targetOf(QQuickItem* row) {
  return row ? row->property("pointTarget").value<QQuickItem*>() : nullptr;
}

}  // namespace

void ListPointerFeed::setView(QQuickItem* v) {
  if (view_ == v) return;
  leave();
  view_ = v;
  emit viewChanged();
}

QQuickItem* ListPointerFeed::rowAt(QQuickItem* from, QPointF p) const {
  QQuickItem* content = contentOf(view_);
  if (!content || !from) return nullptr;
  const QPointF c = content->mapFromItem(from, p);
  const QList<QQuickItem*> children = content->childItems();
  // The last child is drawn on top; reused rows waiting in the pool are hidden.
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    QQuickItem* row = *it;
    // The rows lie unturned on the content: their boxes there are enough.
    if (!row->isVisible() || !QRectF(row->position(), row->size()).contains(c)) continue;
    if (row->metaObject()->indexOfProperty("pointTarget") < 0) continue;
    return row;
  }
  return nullptr;
}

void ListPointerFeed::pointTo(QQuickItem* from, QPointF p) {
  QQuickItem* row = rowAt(from, p);
  QQuickItem* target = targetOf(row);
  const bool pointed = target && target->isVisible() && target->contains(target->mapFromItem(from, p));
  setTarget(row, target, pointed);
}

void ListPointerFeed::leave() { setTarget(nullptr, nullptr, false); }

void ListPointerFeed::setTarget(QQuickItem* row, QQuickItem* target, bool pointed) {
  if (target_ && target_ != target) target_->setProperty("listPointed", false);
  target_ = target;
  // Told on every move: a reused row drops what it was told.
  if (target) target->setProperty("listPointed", pointed);
  if (row_ != row) {
    row_ = row;
    emit rowChanged();
  }
}

}  // namespace korvella::im
