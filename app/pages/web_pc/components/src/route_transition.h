// The desktop sign-in pages' switch: the page fades in, rises from 5 % of its height below its place and
// grows from 0.98, all driven by one ease-out-back value, so it moves slightly past its place before settling.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QVariantMap>

namespace korvella::webpc {

struct RouteTransitionFrame {
  qreal opacity = 0;
  qreal slide = 0;  // of the page's height, downwards
  qreal scale = 0;
};

// `progress` is clamped to 0..1 first.
RouteTransitionFrame routeTransitionFrame(qreal progress);

class RouteTransition : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // { opacity, slide, scale }
  Q_INVOKABLE QVariantMap frame(qreal progress) const;
};

}  // namespace korvella::webpc
