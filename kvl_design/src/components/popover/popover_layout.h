// Where a popover panel goes next to its target: the preferred side, flipped when only the other has room,
// clamped to the window's insets, with how far the clamp pushed it so an arrow can still point at the target.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QMarginsF>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QVariantMap>

#include "kvl_design/src/components/context_menu/menu_layout.h"

namespace korvella::design {

// Twelve placements, three per side, in the order callers pass as an index: the same set a menu takes.
using PopoverPosition = MenuDirection;
enum class PopoverSide { up, down, left, right };

PopoverSide popoverSide(PopoverPosition p);
// The position of the same alignment on `side` when `p` is on the opposite one; otherwise `p`.
PopoverPosition flipBySide(PopoverPosition p, PopoverSide side);
// 0 lines up the start edges, 0.5 centres, 1 lines up the end edges.
qreal alignmentFactor(PopoverPosition p);

struct PopoverLayout {
  QPointF offset;  // the panel's corner relative to the target's
  PopoverPosition position = PopoverPosition::bottom;
  QPointF targetOrigin;
  QSizeF maxSize;
  qreal arrowCrossAxisOffset = 0;
  bool operator==(const PopoverLayout&) const = default;
};

struct PopoverLayoutInput {
  QSizeF panel;
  QRectF target;  // window coordinates
  QSizeF window;
  QMarginsF insets;  // screen padding plus the safe area
  qreal gap = 0;
  PopoverPosition position = PopoverPosition::bottom;
};

PopoverLayout calculatePopoverLayout(const PopoverLayoutInput& in);

// The same for QML; the result has x, y (panel corner in window coordinates), position, maxWidth, maxHeight and
// arrowOffset.
class PopoverPlacement : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QVariantMap calculate(QSizeF panel, QRectF target, QSizeF window, qreal insetLeft, qreal insetTop,
                                    qreal insetRight, qreal insetBottom, qreal gap, int position) const;
};

}  // namespace korvella::design
