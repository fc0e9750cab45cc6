// The card-to-page transform of a phone's browser for QML: its opacity and scrim over time, and the edge swipe that
// takes the opened page back into its card.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtQml/qqml.h>

#include "app/pages/circle/src/circle_transition_rules.h"

namespace korvella::circle {

class CircleContainerGesture : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The page's animation value while a swipe runs: 1 open, 0 back in its card.
  Q_PROPERTY(double value READ value NOTIFY valueChanged FINAL)
 public:
  using QObject::QObject;
  double value() const { return swipe_.value(); }

  // A swipe starts from the page's value.
  Q_INVOKABLE void start(double value);
  // A move of `dx` px in the closing direction on a page `width` wide.
  Q_INVOKABLE void update(double dx, double width);
  // The release at `velocity` px a second: {close, durationMs}.
  Q_INVOKABLE QVariantMap end(double velocity, double width) const;
  // The strip along the leading edge where a swipe may start.
  Q_INVOKABLE static double strip(double leadingInset) { return edgeSwipeStrip(leadingInset); }
  // The opened page's opacity and the scrim's alpha (of 255) at `ms` into the 300 ms opening.
  Q_INVOKABLE static double openOpacity(double ms) { return containerOpenOpacity(ms); }
  Q_INVOKABLE static double closeOpacity(double ms) { return containerCloseOpacity(ms); }
  Q_INVOKABLE static int scrimAlpha(double ms) { return containerScrimAlpha(ms); }

 signals:
  void valueChanged();

 private:
  EdgeSwipe swipe_;
};

}  // namespace korvella::circle
