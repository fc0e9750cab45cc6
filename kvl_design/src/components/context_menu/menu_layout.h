// Where a menu panel goes: beside its anchor, flipped when it would not fit, kept inside the overlay's margin.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>

#include <optional>

namespace korvella::design {

// The order is the one callers pass as an index.
enum class MenuDirection {
  top,
  topLeft,
  topRight,
  bottom,
  bottomLeft,
  bottomRight,
  left,
  leftTop,
  leftBottom,
  right,
  rightTop,
  rightBottom
};

struct MenuLayoutInput {
  QSizeF overlay;
  QSizeF panel;
  QRectF anchor;                           // a zero-size rectangle at the pointer for a right click
  qreal gap = 0;                           // -4 for submenus, so they overlap their row
  std::optional<MenuDirection> direction;  // none: the pointer and submenu placement
  qreal margin = 24;
};

// The largest panel the overlay takes.
QSizeF menuPanelMaxSize(QSizeF overlay, qreal margin = 24);
QPointF menuPanelPosition(const MenuLayoutInput& in);

// The same for QML: direction -1 is the pointer placement.
class MenuLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QSizeF maxSize(QSizeF overlay) const { return menuPanelMaxSize(overlay); }
  Q_INVOKABLE QPointF position(QSizeF overlay, QSizeF panel, QRectF anchor, qreal gap, int direction) const;
};

}  // namespace korvella::design
