/*
 * Turns drag distances and speeds in pixels into fractions of the swipe's travel for EdgeSwipe's
 * rules.
 */
#include "app/pages/circle/src/circle_container_transform.h"

namespace korvella::circle {

void CircleContainerGesture::start(double value) {
  swipe_ = EdgeSwipe(value);
  emit valueChanged();
}

void CircleContainerGesture::update(double dx, double width) {
  swipe_.dragUpdate(dx / edgeSwipeTravel(width));
  emit valueChanged();
}

// Only reports the outcome: swipe_ keeps its value and the caller runs the animation.
QVariantMap CircleContainerGesture::end(double velocity, double width) const {
  const SwipeSettle settle = edgeSwipeRelease(swipe_.value(), velocity / edgeSwipeTravel(width));
  return {{QStringLiteral("close"), settle.close}, {QStringLiteral("durationMs"), settle.durationMs}};
}

}  // namespace korvella::circle
