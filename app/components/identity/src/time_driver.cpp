/*
 * Moves a value between 0 and 1 by the time of a clock, and builds a wandering level on top of it.
 * run records a start value, a target and a start time; tick derives the value from the time
 * elapsed and ends the run or begins the next pass. The clock is asked to tick just while a driver
 * is both running and active. VoiceLevel chains such runs, choosing a new target whenever one
 * completes.
 */
#include "app/components/identity/src/time_driver.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cmath>

#include "app/components/identity/src/identity_rules.h"

namespace korvella::components {

TimeDriver::TimeDriver(QObject* parent) : QObject(parent) { setClock(nullptr); }

TimeDriver::~TimeDriver() {
  // Gives back the request for ticks, which the clock would otherwise keep counting for a driver
  // that is gone.
  if (demanding_ && clock_) clock_->demand(false);
}

void TimeDriver::setClock(design::FeedbackClock* clock) {
  if (!clock) clock = design::FeedbackClock::real();
  if (clock == clock_) return;
  const bool wasRunning = running_;
  if (demanding_ && clock_) clock_->demand(false);
  demanding_ = false;
  if (clock_) disconnect(clock_, nullptr, this, nullptr);
  clock_ = clock;
  connect(clock_, &design::FeedbackClock::tick, this, &TimeDriver::tick);
  // Times of two clocks do not compare, so the run starts anew from the present value to the same
  // target.
  if (wasRunning) run(to_);
  emit clockChanged();
}

void TimeDriver::setDuration(int ms) {
  if (ms == duration_) return;
  duration_ = std::max(1, ms);
  emit durationChanged();
}

void TimeDriver::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (!active_) {
    pausedAt_ = clock_->now();
  } else if (pausedAt_ >= 0) {
    // Shifts the start by the time hidden: started at 1000, hidden at 1300 and shown at 2000, it
    // becomes 1700, so 300 ms still count as elapsed.
    segmentStart_ += clock_->now() - pausedAt_;
    pausedAt_ = -1;
  }
  updateDemand();
  emit activeChanged();
}

void TimeDriver::forward() {
  passesLeft_ = 0;
  run(1);
}

void TimeDriver::reverse() {
  passesLeft_ = 0;
  run(0);
}

void TimeDriver::repeat(bool alternate, int passes) {
  alternate_ = alternate;
  // Counts the passes after the current one: 3 gives 2, and 0 still makes one pass.
  passesLeft_ = passes < 0 ? -1 : std::max(0, passes - 1);
  if (!alternate) setValue(0);
  run(alternate && value_ >= 1 ? 0 : 1);
}

void TimeDriver::stop() { setRunning(false); }

void TimeDriver::reset(qreal value) {
  setRunning(false);
  setValue(value);
}

void TimeDriver::run(qreal to) {
  from_ = value_;
  to_ = to;
  segmentStart_ = clock_->now();
  pausedAt_ = active_ ? -1 : segmentStart_;
  setRunning(from_ != to_ || passesLeft_ != 0);
  if (from_ == to_) tick();
}

void TimeDriver::tick() {
  if (!running_ || !active_) return;
  const qreal span = std::abs(to_ - from_);
  // A partial run keeps the pace of a full one: from 0.4 to 0 with a duration of 1000 takes 400
  // ms.
  const qreal length = std::max<qreal>(1, duration_ * span);
  const qreal f = span == 0 ? 1 : std::min<qreal>(1, (clock_->now() - segmentStart_) / length);
  setValue(from_ + (to_ - from_) * f);
  if (f < 1) return;
  if (passesLeft_ == 0) {
    // Stopped before the signal, so that a listener can start a new run from it, as
    // VoiceLevel::next does.
    setRunning(false);
    emit completed();
    return;
  }
  if (passesLeft_ > 0) --passesLeft_;
  // Time past the end counts for the next pass. With passes of 1000 ms from 0, a tick at 1250 puts
  // the next pass at 0.25, or 0.75 when alternating.
  segmentStart_ += qint64(length);
  if (alternate_) {
    from_ = to_;
    to_ = 1 - to_;
  } else {
    from_ = 0;
    to_ = 1;
  }
  tick();
}

void TimeDriver::setValue(qreal v) {
  if (v == value_) return;
  value_ = v;
  emit valueChanged();
}

void TimeDriver::setRunning(bool on) {
  if (on != running_) {
    running_ = on;
    emit runningChanged();
  }
  // Called even when running_ is unchanged, since setClock clears demanding_ during a run and the
  // new clock must still be asked.
  updateDemand();
}

void TimeDriver::updateDemand() {
  const bool want = running_ && active_;
  if (want == demanding_ || !clock_) return;
  demanding_ = want;
  clock_->demand(want);
}

VoiceLevel::VoiceLevel(QObject* parent) : QObject(parent), rng_(QRandomGenerator::system()->generate()) {
  connect(&driver_, &TimeDriver::valueChanged, this, [this] {
    const qreal eased = identity::easeInOut(driver_.value());
    const qreal level = start_ + (target_ - start_) * eased;
    if (level != level_) {
      level_ = level;
      emit levelChanged();
    }
  });
  connect(&driver_, &TimeDriver::completed, this, &VoiceLevel::next);
  driver_.setActive(false);  // until the view says it is shown
}

void VoiceLevel::setActive(bool active) {
  driver_.setActive(active);
  if (active && !begun_) {
    begun_ = true;
    driver_.setDuration(std::uniform_int_distribution<int>(250, 599)(rng_));
    driver_.reset();
    driver_.forward();
  }
  emit activeChanged();
}

void VoiceLevel::next() {
  // Must precede reset, which may change the value at once and so recompute the level from start_.
  start_ = target_;
  target_ = std::uniform_real_distribution<double>(0.15, 1.0)(rng_);
  driver_.setDuration(std::uniform_int_distribution<int>(250, 599)(rng_));
  driver_.reset();
  driver_.forward();
}

}  // namespace korvella::components
