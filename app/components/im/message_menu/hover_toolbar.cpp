/*
 * Decides where and when the message toolbar shows, finds the row under the pointer and moves a
 * shared toolbar from row to row. HoverToolbarSteps is a plain state machine; HoverToolbarState
 * passes events to it through run, which turns flag changes into a timer, a queued call and the
 * changed signal. ListPointerFeed marks the pointed target, and HoverToolbarTie hangs the bar on
 * the list's content and holds it beside the bubble by adding stored offsets to the row's
 * position. These classes reach the QML items through properties looked up by name, so a renamed
 * property shows up at run time as a null or invalid value, not as a build error.
 */
#include "app/components/im/message_menu/hover_toolbar.h"

#include <algorithm>

#include <QtCore/QMetaMethod>

namespace korvella::im {

// In a list spanning x 0 to 600, a bubble ending at 400 leaves 200 px, so the toolbar starts at
// 408. One ending at 500 leaves 100 px, so it starts at 384, 18 px above the bubble's top. The 128
// px asked for are the 8 px gap plus the toolbar's 120.
QPointF hoverToolbarPosition(const QRectF& bubble, const QRectF& list) {
  constexpr double kRoomBeside = 128, kGap = 8, kOverLeft = 116, kOverUp = 18, kToolbarWidth = 120;
  QPointF at = list.right() - bubble.right() >= kRoomBeside
                   ? QPointF(bubble.right() + kGap, bubble.top())
                   : QPointF(bubble.right() - kOverLeft, bubble.top() - kOverUp);
  // The inner max keeps the upper bound from falling below the lower one in a list narrower than
  // the toolbar; std::clamp is undefined for such bounds.
  at.setX(std::clamp(at.x(), list.left(), std::max(list.right() - kToolbarWidth, list.left())));
  return at;
}

HoverToolbarButtons hoverToolbarButtons(models::MessageType type, bool encrypted) {
  const bool call = type == models::MessageType::call || type == models::MessageType::awsCall;
  // Reply and more keep their default of true.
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

// Locking changes nothing on screen: tryShow and tryHide return early while it lasts, but the
// hover flags go on being recorded, and unlocking settles the toolbar from them.
void HoverToolbarSteps::lockChanged(bool v) {
  locked = v;
  // Once a menu closes, only the toolbar whose row is under the pointer stays.
  if (!locked) setShown(hovering && sent);
}

void HoverToolbarSteps::frameEnded() {
  if (shown && !layerShown) layerShown = true;
}

// Checks shown again, so a toolbar wanted once more stays visible.
void HoverToolbarSteps::hideTimerFired() {
  hidePending = false;
  if (!shown && layerShown) layerShown = false;
}

// Goes round tryHide, so it takes effect under the lock too. With both hover flags cleared, a new
// enter is needed before the toolbar shows again.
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
  // A repeated hide request ends here and so does not start the delay anew.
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

// Runs one step and compares the flags before and after. With the 50 ms delay, a pointer that
// leaves and comes back after 30 ms sets hidePending and clears it again: the timer stops,
// layerShown was true throughout, and the toolbar does not blink.
void HoverToolbarState::run(void (*step)(HoverToolbarSteps&, bool), bool arg) {
  const HoverToolbarSteps before = steps_;
  step(steps_, arg);
  if (steps_.hidePending && !before.hidePending)
    timer_.start();
  else if (!steps_.hidePending)
    timer_.stop();
  // Shown after the frame in which it was asked for.
  if (steps_.shown && !steps_.layerShown && !frameQueued_) {
    // One queued call serves however many steps run before it; if shown has turned false by then,
    // frameEnded does nothing.
    frameQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Cleared before the step, so that a later show can queue its own call.
          frameQueued_ = false;
          run([](HoverToolbarSteps& s, bool) { s.frameEnded(); });
        },
        Qt::QueuedConnection);
  }
  // The hover flags and hidePending have no QML property, so a change in them alone is not
  // signalled.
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
  // More than a saving: a repeated false would reach lockChanged and hide a toolbar that has the
  // pointer on it but not on its row.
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
  // The old view's target is told the pointer left before the view changes.
  leave();
  view_ = v;
  emit viewChanged();
}

QQuickItem* ListPointerFeed::rowAt(QQuickItem* from, QPointF p) const {
  QQuickItem* content = contentOf(view_);
  if (!content || !from) return nullptr;
  // Content coordinates include the scroll offset, so they compare directly with the rows'
  // positions.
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
  // The row and its target are kept even when the point misses the target, as in a row's margin;
  // pointed is then false.
  const bool pointed = target && target->isVisible() && target->contains(target->mapFromItem(from, p));
  setTarget(row, target, pointed);
}

void ListPointerFeed::leave() { setTarget(nullptr, nullptr, false); }

void ListPointerFeed::setTarget(QQuickItem* row, QQuickItem* target, bool pointed) {
  // The old target hears first, so two targets are not marked at once. A deleted one has already
  // become null in its QPointer.
  if (target_ && target_ != target) target_->setProperty("listPointed", false);
  target_ = target;
  // Told on every move: a reused row drops what it was told.
  if (target) target->setProperty("listPointed", pointed);
  if (row_ != row) {
    row_ = row;
    emit rowChanged();
  }
}

namespace {

// Null when the property is missing, empty or holds another type.
template <typename T>
T* itemProperty(const QObject* o, const char* name) {
  return qobject_cast<T*>(o->property(name).value<QObject*>());
}

// Typed as the QML `Item` property it sets: a null of another pointer type would not be written.
void setItemProperty(QObject* o, const char* name, QQuickItem* v) { o->setProperty(name, QVariant::fromValue(v)); }

// The list's delegate `holder` lies in: its place on the list's content moves with the rows above it.
QQuickItem* rowOf(QQuickItem* holder, QQuickItem* content) {
  // Ends in null if the holder does not lie under the content.
  QQuickItem* p = holder;
  while (p && p->parentItem() != content) p = p->parentItem();
  return p;
}

QMetaMethod notifierOf(const QObject* o, const char* property) {
  const QMetaObject* meta = o->metaObject();
  const int i = meta->indexOfProperty(property);
  return i < 0 ? QMetaMethod() : meta->property(i).notifySignal();
}

}  // namespace

QQuickItem* HoverToolbarTie::listOf(QQuickItem* holder) {
  for (QQuickItem* p = holder; p; p = p->parentItem())
    if (p->inherits("QQuickListView")) return p;
  return nullptr;
}

// Does nothing for a holder that already has a toolbar. Otherwise it frees the bar from its former
// holder, reparents it, ties it to the new one and places it.
void HoverToolbarTie::take(QQuickItem* bar, QQuickItem* holder, bool locked) {
  if (!bar || !holder || itemProperty<QQuickItem>(holder, "toolbar")) return;
  QQuickItem* before = itemProperty<QQuickItem>(bar, "holder");
  if (before && before != holder) {
    // Another row keeps it while the pointer is on it or one of its menus is open: it comes here after.
    if (bar->property("pointerOn").toBool() || locked) {
      setItemProperty(bar, "waiting", holder);
      return;
    }
    setItemProperty(before, "toolbar", nullptr);
  }
  // The tie is a child of the bar, so it is reused from holder to holder and dies with the bar.
  auto* tie = bar->findChild<HoverToolbarTie*>(QString(), Qt::FindDirectChildrenOnly);
  if (!tie) tie = new HoverToolbarTie(bar);
  setItemProperty(bar, "holder", holder);
  bar->setProperty("message", holder->property("message"));
  QQuickItem* list = listOf(holder);
  QQuickItem* content = list ? itemProperty<QQuickItem>(list, "contentItem") : nullptr;
  QQuickItem* row = content ? rowOf(holder, content) : nullptr;
  if (row) {
    bar->setParentItem(content);
    // Above the list's rows and section heads.
    bar->setZ(3);
  } else {
    bar->setParentItem(holder);
    bar->setZ(2);
  }
  tie->tie(holder, row ? list : nullptr, row);
  setItemProperty(holder, "toolbar", bar);
  // The connections report later changes only; a holder that is already pointed at has to be read
  // once here.
  tie->follow();
  tie->place();
}

void HoverToolbarTie::letGo(QQuickItem* holder) {
  if (!holder) return;
  QQuickItem* bar = itemProperty<QQuickItem>(holder, "toolbar");
  setItemProperty(holder, "toolbar", nullptr);
  // The bar may belong to another holder by now; then just this holder's own reference is dropped.
  if (!bar || itemProperty<QQuickItem>(bar, "holder") != holder) return;
  // Untied first, so the changes below do not come back through place or follow.
  if (auto* tie = bar->findChild<HoverToolbarTie*>(QString(), Qt::FindDirectChildrenOnly)) tie->untie();
  bar->setProperty("hovered", false);
  setItemProperty(bar, "holder", nullptr);
  bar->setPosition(QPointF(0, 0));
  // Takes the bar out of the scene without deleting it.
  bar->setParentItem(nullptr);
}

void HoverToolbarTie::untie() {
  for (QMetaObject::Connection& c : links_) QObject::disconnect(c);
  holder_ = list_ = row_ = nullptr;
}

void HoverToolbarTie::tie(QQuickItem* holder, QQuickItem* list, QQuickItem* row) {
  untie();
  holder_ = holder;
  list_ = list;
  row_ = row;
  // Measured once per tie, so move can do without mapping coordinates.
  off_ = row ? holder->mapToItem(row, QPointF(0, 0)) : QPointF();
  static const QMetaMethod follow = staticMetaObject.method(staticMetaObject.indexOfSlot("follow()"));
  links_[0] = connect(holder, notifierOf(holder, "pointed"), this, follow);
  links_[1] = connect(holder, &QQuickItem::widthChanged, this, &HoverToolbarTie::place);
  links_[2] = connect(bar_, &QQuickItem::widthChanged, this, &HoverToolbarTie::place);
  // Placed again as it shows: the bubble may have grown since the row took it.
  links_[3] = connect(bar_, &QQuickItem::visibleChanged, this, [this] {
    if (bar_->isVisible()) place();
  });
  if (row) {
    links_[4] = connect(row, &QQuickItem::xChanged, this, &HoverToolbarTie::move);
    links_[5] = connect(row, &QQuickItem::yChanged, this, &HoverToolbarTie::move);
  }
}

void HoverToolbarTie::place() {
  if (!holder_) return;
  QQuickItem* bubble = itemProperty<QQuickItem>(holder_, "bubbleItem");
  if (bubble && list_) {
    const QRectF b = bubble->mapRectToItem(list_, QRectF(0, 0, bubble->width(), bubble->height()));
    // The position is worked out in list coordinates, where the free room is known, then stored
    // relative to the holder.
    at_ = holder_->mapFromItem(list_, hoverToolbarPosition(b, QRectF(0, 0, list_->width(), list_->height())));
  } else {
    // Without a list or bubble the bar ends 16 px short of the holder's right edge: a 600 px
    // holder and a 120 px bar give x 464.
    at_ = QPointF(holder_->width() - bar_->width() - 16, -16);
  }
  move();
}

void HoverToolbarTie::move() {
  if (!holder_) return;
  // On the content, a row at y 300, an offset of 10 and a place of -18 give y 292. Inside the
  // holder, the stored place is already relative to the parent.
  bar_->setPosition(row_ ? row_->position() + off_ + at_ : at_);
}

void HoverToolbarTie::follow() {
  if (!holder_) return;
  const bool pointed = holder_->property("pointed").toBool();
  // A change tells the steps; no change is told them too, as the last holder's leaving may have started the hide.
  if (bar_->property("hovered").toBool() != pointed)
    bar_->setProperty("hovered", pointed);
  else if (auto* steps = itemProperty<HoverToolbarState>(bar_, "steps"))
    pointed ? steps->rowEntered() : steps->rowLeft();
}

}  // namespace korvella::im
