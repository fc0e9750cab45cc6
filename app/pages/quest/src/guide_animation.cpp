/*
 * Moves a value towards its target in frames: startTowards() notes the starting value, the time
 * and the length of the run, and frame() works the value out afresh from these, so late or uneven
 * frames add up no error. Before componentComplete() a target is only stored; that call fixes the
 * duration and starts the first run.
 */
#include "guide_animation.h"

#include <cmath>

namespace korvella::quest_page {

void AnimationClock::advance(double ms) {
  now_ += ms;
  emit ticked();
}

GuideAnimation::GuideAnimation(QObject* parent) : QObject(parent) {
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, &GuideAnimation::frame);
  elapsed_.start();
}

void GuideAnimation::setTarget(double target) {
  if (target == target_) return;
  target_ = target;
  emit targetChanged();
  if (complete_) startTowards();
}

void GuideAnimation::setDuration(int ms) {
  if (durationFixed_ || ms == duration_) return;
  duration_ = ms;
  emit durationChanged();
}

void GuideAnimation::setClock(AnimationClock* clock) {
  if (clock == clock_) return;
  disconnect(clockConnection_);
  clock_ = clock;
  if (clock_) {
    timer_.stop();
    clockConnection_ = connect(clock_, &AnimationClock::ticked, this, &GuideAnimation::frame);
  }
  emit clockChanged();
}

void GuideAnimation::componentComplete() {
  complete_ = true;
  // The speed is that of the first target for the life of the animation.
  if (target_ == 1.0 && durationAtFull_ > 0) duration_ = durationAtFull_;
  durationFixed_ = true;
  emit durationChanged();
  startTowards();
}

double GuideAnimation::now() const { return clock_ ? clock_->now() : double(elapsed_.elapsed()); }

void GuideAnimation::startTowards() {
  from_ = value_;
  start_ = now();
  // The run's length follows the distance: from 0.5 to 1.0 at 1000 ms per full sweep it is 500 ms.
  span_ = std::abs(target_ - from_) * duration_;
  if (span_ <= 0) {
    if (value_ != target_) {
      value_ = target_;
      emit valueChanged();
    }
    setRunning(false);
    return;
  }
  setRunning(true);
}

void GuideAnimation::frame() {
  if (!running_) return;
  const double t = now() - start_;
  // From the end of the run on, the target itself is taken, so the value lands on it exactly,
  // without rounding.
  const double v = t >= span_ ? target_ : from_ + (target_ - from_) * (t / span_);
  if (v != value_) {
    value_ = v;
    emit valueChanged();
  }
  if (t >= span_) setRunning(false);
}

void GuideAnimation::setRunning(bool running) {
  if (running == running_) return;
  running_ = running;
  if (!clock_) {
    if (running_)
      timer_.start();
    else
      timer_.stop();
  }
  emit runningChanged();
}

}  // namespace korvella::quest_page
