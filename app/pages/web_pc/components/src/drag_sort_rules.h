// Who accepts a dragged row, and how fast a list scrolls while a drag nears its edge.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>

namespace korvella::webpc {

// A disabled target never accepts; without a predicate an enabled one always does; a predicate that gives
// no answer counts as yes.
bool dragSortAccepts(bool enabled, bool hasPredicate, const QVariant& answer);

inline constexpr qreal kDragProbeHeight = 80;
inline constexpr qreal kDragScrollVelocity = 20;

// The probe is centred on the pointer, as tall as the smaller of the view and 80 px. The step (px per tick,
// negative scrolls up) grows with how far the probe reaches past the view's top or bottom edge.
qreal dragSortScrollStep(qreal pointerY, qreal viewTop, qreal viewHeight);

class DragSortRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // `predicate` is a function or null.
  Q_INVOKABLE bool accepts(bool enabled, const QJSValue& predicate, const QJSValue& value) const;
  Q_INVOKABLE qreal scrollStep(qreal pointerY, qreal viewTop, qreal viewHeight) const {
    return dragSortScrollStep(pointerY, viewTop, viewHeight);
  }
};

}  // namespace korvella::webpc
