// Drives a value from 0 to 1 over a duration on an injectable clock: once forward, back, or in passes,
// pausing while its view is not shown.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqml.h>

#include <random>

#include "kvl_design/src/effects/motion_items.h"

namespace korvella::components {

class TimeDriver : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // Unset: the real clock, which ticks with the animation timer while some driver runs.
  Q_PROPERTY(korvella::design::FeedbackClock* clock READ clock WRITE setClock NOTIFY clockChanged FINAL)
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged FINAL)
  Q_PROPERTY(qreal value READ value NOTIFY valueChanged FINAL)
  Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)
  // Off while the view is hidden: time stands still and the clock is not asked to tick.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
 public:
  explicit TimeDriver(QObject* parent = nullptr);
  ~TimeDriver() override;

  design::FeedbackClock* clock() const { return clock_; }
  void setClock(design::FeedbackClock* clock);
  int duration() const { return duration_; }
  void setDuration(int ms);
  qreal value() const { return value_; }
  bool running() const { return running_; }
  bool active() const { return active_; }
  void setActive(bool active);

  // From the present value to 1 (or to 0), at the pace of a whole run over the duration.
  Q_INVOKABLE void forward();
  Q_INVOKABLE void reverse();
  // Passes from 0 to 1; with `alternate` every other pass runs back. passes < 0: without end.
  Q_INVOKABLE void repeat(bool alternate, int passes = -1);
  Q_INVOKABLE void stop();
  Q_INVOKABLE void reset(qreal value = 0);

 signals:
  void clockChanged();
  void durationChanged();
  void valueChanged();
  void runningChanged();
  void activeChanged();
  void completed();

 private:
  void run(qreal to);
  void tick();
  void setValue(qreal v);
  void setRunning(bool on);
  void updateDemand();

  QPointer<design::FeedbackClock> clock_;
  int duration_ = 1000;
  qreal value_ = 0;
  bool running_ = false;
  bool active_ = true;
  bool demanding_ = false;
  qreal from_ = 0, to_ = 1;
  qint64 segmentStart_ = 0;
  qint64 pausedAt_ = -1;
  int passesLeft_ = 0;  // after this one; < 0 endless
  bool alternate_ = false;
};

// The sound level of the voice-call glyph: eases between random targets in [0.15, 1) over 250-599 ms.
class VoiceLevel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::design::FeedbackClock* clock READ clock WRITE setClock NOTIFY clockChanged FINAL)
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
  Q_PROPERTY(qreal level READ level NOTIFY levelChanged FINAL)
  Q_PROPERTY(int seed WRITE setSeed FINAL)
 public:
  explicit VoiceLevel(QObject* parent = nullptr);
  design::FeedbackClock* clock() const { return driver_.clock(); }
  void setClock(design::FeedbackClock* clock) {
    driver_.setClock(clock);
    emit clockChanged();
  }
  bool active() const { return driver_.active(); }
  void setActive(bool active);
  qreal level() const { return level_; }
  void setSeed(int seed) { rng_.seed(uint32_t(seed)); }

 signals:
  void clockChanged();
  void activeChanged();
  void levelChanged();

 private:
  void next();

  TimeDriver driver_;
  std::mt19937 rng_;
  qreal start_ = 0.2, target_ = 0.6, level_ = 0.2;
  bool begun_ = false;
};

}  // namespace korvella::components
