// The desktop toolbar over a pointed-at message: where it goes beside the bubble, which buttons it carries, and
// when it shows. Hiding waits a moment, so the pointer can cross from the bubble to the toolbar without it
// blinking out; while a message menu or a picker is open (the menu lock) no toolbar moves.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>

#include <array>

#include "data_access_layer/src/models/message.h"

namespace korvella::im {

// The toolbar's top-left corner for a bubble inside a list, both in one coordinate space: beside the bubble when
// 128 px are free on its right, else over its upper right corner; never left of the list, and never past its
// right end less the toolbar's 120 px (a list narrower than that starts it at its left edge).
QPointF hoverToolbarPosition(const QRectF& bubble, const QRectF& list);

struct HoverToolbarButtons {
  bool reaction = true, reply = true, more = true;
  bool operator==(const HoverToolbarButtons&) const = default;
};
// Calls and messages of an encrypted conversation take no reactions.
HoverToolbarButtons hoverToolbarButtons(models::MessageType type, bool encrypted);

// The show and hide steps of one toolbar, without timers: the owner runs `frameEnded` after the frame in which
// `shown` turned true and `hideTimerFired` once the hide delay has passed since `hidePending` turned true.
struct HoverToolbarSteps {
  bool sent = true;       // only a sent message has a toolbar
  bool locked = false;    // the menu lock
  bool hovering = false;  // the pointer is over the row (not the toolbar)
  // The pointer is over the toolbar. Leaving the row does not hide a toolbar the pointer is on, whichever of the
  // two hover reports comes first.
  bool toolbarHovering = false;
  bool shown = false;       // the toolbar should be visible
  bool layerShown = false;  // the toolbar is visible
  bool hidePending = false;

  void rowEntered();
  void rowLeft();
  void toolbarEntered();
  void toolbarLeft();
  void lockChanged(bool v);
  void frameEnded();
  void hideTimerFired();
  // The picker or the menu of this toolbar is done: nothing of it stays up.
  void dismiss();

 private:
  void tryShow();
  void tryHide();
  void setShown(bool v);
};

// The steps above for QML, with the frame and the hide delay on the event loop.
class HoverToolbarState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool sent READ sent WRITE setSent NOTIFY changed FINAL)
  Q_PROPERTY(bool locked READ locked WRITE setLocked NOTIFY changed FINAL)
  Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
  Q_PROPERTY(bool visible READ visible NOTIFY changed FINAL)
  // Milliseconds between the pointer leaving and the toolbar going; tests shorten or lengthen it.
  Q_PROPERTY(int hideDelay READ hideDelay WRITE setHideDelay NOTIFY hideDelayChanged FINAL)

 public:
  explicit HoverToolbarState(QObject* parent = nullptr);

  bool sent() const { return steps_.sent; }
  void setSent(bool v);
  bool locked() const { return steps_.locked; }
  void setLocked(bool v);
  bool shown() const { return steps_.shown; }
  bool visible() const { return steps_.layerShown; }
  int hideDelay() const { return timer_.interval(); }
  void setHideDelay(int ms);

  Q_INVOKABLE void rowEntered();
  Q_INVOKABLE void rowLeft();
  Q_INVOKABLE void toolbarEntered();
  Q_INVOKABLE void toolbarLeft();
  Q_INVOKABLE void dismiss();
  Q_INVOKABLE QPointF position(const QRectF& bubble, const QRectF& list) const {
    return hoverToolbarPosition(bubble, list);
  }

 signals:
  void changed();
  void hideDelayChanged();

 private:
  void run(void (*step)(HoverToolbarSteps&, bool), bool arg = false);

  HoverToolbarSteps steps_;
  QTimer timer_;
  bool frameQueued_ = false;
};

// One pointer feed for a list's rows, in place of hover tracking in each: a move finds the row under the pointer
// and sets `listPointed` on that row's `pointTarget` while the point lies on it. The row that had the pointer
// before, or a target the row no longer names, is told the pointer left. Rows without a `pointTarget` (headers,
// the shared toolbar) are passed over.
class ListPointerFeed : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The list (a ListView): its content item holds the rows.
  Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged FINAL)
  Q_PROPERTY(QQuickItem* row READ row NOTIFY rowChanged FINAL)

 public:
  explicit ListPointerFeed(QObject* parent = nullptr) : QObject(parent) {}

  QQuickItem* view() const { return view_; }
  void setView(QQuickItem* v);
  QQuickItem* row() const { return row_; }

  // The row of the list under a point of `from`, or null.
  Q_INVOKABLE QQuickItem* rowAt(QQuickItem* from, QPointF p) const;
  // The pointer is at a point of `from`.
  Q_INVOKABLE void pointTo(QQuickItem* from, QPointF p);
  // The pointer left the list.
  Q_INVOKABLE void leave();

 signals:
  void viewChanged();
  void rowChanged();

 private:
  void setTarget(QQuickItem* row, QQuickItem* target, bool pointed);

  QPointer<QQuickItem> view_, row_, target_;
};

// The shared toolbar handed to the row holder the pointer is on, in C++ rather than with bindings made in QML at
// each crossing. A holder (MessageToolbarHolder) names its `message`, `pointed`, `bubbleItem` and the `toolbar`
// it holds; the toolbar (MessageHoverToolbar) its `holder`, `waiting`, `pointerOn`, `hovered`, `message` and
// `steps`. In a list the toolbar lies on the list's content, above the rows, and follows the holder's row as the
// rows above it change; outside a list it lies in the holder.
class HoverToolbarTie : public QObject {
  Q_OBJECT

 public:
  explicit HoverToolbarTie(QQuickItem* bar) : QObject(bar), bar_(bar) {}

  // `holder` takes `bar` (made for `host`, its list or itself). Another holder keeps it while the pointer is on it
  // or a menu is open (`locked`): `holder` then waits for it.
  static void take(QQuickItem* bar, QQuickItem* holder, bool locked);
  // `holder` lets its toolbar go, hidden, for the next row to take.
  static void letGo(QQuickItem* holder);
  // The list a holder lies in, or null.
  static QQuickItem* listOf(QQuickItem* holder);

 public slots:
  // Beside the bubble as the list leaves room (where the toolbar shows), then on the row.
  void place();
  void move();
  void follow();

 private:
  void tie(QQuickItem* holder, QQuickItem* list, QQuickItem* row);
  void untie();

  QQuickItem* bar_;
  QPointer<QQuickItem> holder_, list_, row_;
  QPointF off_, at_;
  std::array<QMetaObject::Connection, 6> links_;
};

}  // namespace korvella::im
