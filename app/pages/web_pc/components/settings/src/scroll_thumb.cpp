/*
 * Computes a scroll thumb from a view's height, content and offset, and turns drags and wheel
 * turns back into view offsets. The free functions hold the arithmetic; ScrollThumb listens to the
 * view's metrics, and schedule() gathers changes into one later update(). Drags and wheel turns
 * write contentY through jumpTo(), whose notification leads back to schedule().
 */
#include "scroll_thumb.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <cmath>

namespace korvella::webpc::settings {

// With viewport 600, maxExtent 1800, track 600 and offset 900 the content is 2400, the thumb 150
// long and placed at 225.
ThumbGeometry thumbGeometry(double viewport, double maxExtent, double offset, double track, double minimumLength) {
  const double content = maxExtent + viewport;
  // Written as a negation so that a NaN size also yields no thumb.
  if (track <= 0 || !(viewport < content)) return {};
  // The lower bound is capped by the track, as std::clamp needs ordered bounds.
  const double length = std::clamp(viewport / content * track, std::min(minimumLength, track), track);
  double at = offset / maxExtent * (track - length);
  if (std::isnan(at)) at = 0;
  return {length, std::clamp(at, 0.0, track - length)};
}

double dragScrollOffset(const ThumbGeometry& thumb, double startOffset, double delta, double track, double maxExtent) {
  const double room = track - thumb.length;
  if (room <= 0) return 0;
  const double at = std::clamp(startOffset + delta, 0.0, room);
  return at / room * maxExtent;
}

double wheelScrollOffset(double offset, double delta, double maxExtent) {
  return std::clamp(offset + delta, 0.0, std::max(0.0, maxExtent));
}

void ScrollThumb::setFlickable(QQuickItem* f) {
  if (f == flickable_) return;
  for (auto& c : connections_) QObject::disconnect(c);
  flickable_ = f;
  if (f) {
    // The view's metrics: a scroll, a growing or shrinking page, a resized area.
    const QMetaObject* mo = f->metaObject();
    // Connected by method index, since QQuickItem does not declare the scrolling signals; one that
    // the view lacks is skipped.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("metricsChanged()"));
    int i = 0;
    for (const char* name : {"contentYChanged()", "contentHeightChanged()", "heightChanged()", "originYChanged()"})
      if (const int index = mo->indexOfSignal(name); index >= 0)
        connections_[i++] = QObject::connect(f, mo->method(index), this, slot);
  }
  emit flickableChanged();
  schedule();
}

void ScrollThumb::setTrackLength(double t) {
  if (t == track_) return;
  track_ = t;
  schedule();
}

void ScrollThumb::schedule() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared first, so a change caused by update() can schedule another turn.
    pending_ = false;
    update();
  });
}

double ScrollThumb::maxExtent() const {
  if (!flickable_) return 0;
  return std::max(0.0, flickable_->property("contentHeight").toDouble() - flickable_->height());
}

// The content may start at a nonzero originY: contentY 120 with originY -80 is offset 200, and
// jumpTo(200) writes 120 again.
double ScrollThumb::offset() const {
  if (!flickable_) return 0;
  return flickable_->property("contentY").toDouble() - flickable_->property("originY").toDouble();
}

void ScrollThumb::jumpTo(double at) {
  if (flickable_) flickable_->setProperty("contentY", at + flickable_->property("originY").toDouble());
}

void ScrollThumb::update() {
  const ThumbGeometry next =
      flickable_ ? thumbGeometry(flickable_->height(), maxExtent(), offset(), track_, minimumLength_) : ThumbGeometry{};
  if (next == thumb_) return;
  thumb_ = next;
  emit geometryChanged();
}

// dragMoved() adds its delta to this, so deltas count from the press, not from the previous move.
void ScrollThumb::dragStarted() { dragStart_ = thumb_.offset; }

void ScrollThumb::dragMoved(double delta) {
  if (!flickable_ || thumb_.length <= 0) return;
  const double room = track_ - thumb_.length;
  jumpTo(dragScrollOffset(thumb_, dragStart_, delta, track_, maxExtent()));
  // The thumb follows the pointer at once; the view's notification recomputes the same place later.
  const double at = std::clamp(dragStart_ + delta, 0.0, std::max(0.0, room));
  if (at != thumb_.offset) {
    thumb_.offset = at;
    emit geometryChanged();
  }
}

void ScrollThumb::wheel(double delta) {
  if (!flickable_) return;
  jumpTo(wheelScrollOffset(offset(), delta, maxExtent()));
}

}  // namespace korvella::webpc::settings
