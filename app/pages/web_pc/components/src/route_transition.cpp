/*
 * Eases a clamped progress once and derives opacity, slide and scale from that single value.
 */
#include "app/pages/web_pc/components/src/route_transition.h"

#include <QtCore/QEasingCurve>

#include <algorithm>

namespace korvella::webpc {

RouteTransitionFrame routeTransitionFrame(qreal progress) {
  static const QEasingCurve curve(QEasingCurve::OutBack);
  const qreal v = curve.valueForProgress(std::clamp(progress, qreal(0), qreal(1)));
  // With v at 1.1 the slide is -0.005 and the scale 1.002, while opacity stays 1.
  return {std::clamp(v, qreal(0), qreal(1)), 0.05 * (1 - v), 0.98 + 0.02 * v};
}

QVariantMap RouteTransition::frame(qreal progress) const {
  const auto f = routeTransitionFrame(progress);
  return {{"opacity", f.opacity}, {"slide", f.slide}, {"scale", f.scale}};
}

}  // namespace korvella::webpc
