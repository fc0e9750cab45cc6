// The time behind the guide's ring and tick: a value that moves linearly towards its target, at a speed fixed when
// it is created (the full 0-to-1 sweep takes `duration`; a target of exactly 1 at creation takes
// `durationAtFull` when that is set). A new target continues from where the value stands; the same target leaves
// it. Frames come from an AnimationClock when one is given (tests step it by hand), else from a 16 ms timer.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtQml/QQmlParserStatus>

namespace korvella::quest_page {

class AnimationClock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double now READ now NOTIFY ticked FINAL)
 public:
  using QObject::QObject;
  double now() const { return now_; }
  // Moves time on by `ms` and delivers one frame.
  Q_INVOKABLE void advance(double ms);

 signals:
  void ticked();

 private:
  double now_ = 0;
};

class GuideAnimation : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(double target READ target WRITE setTarget NOTIFY targetChanged FINAL)
  Q_PROPERTY(double value READ value NOTIFY valueChanged FINAL)
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged FINAL)
  Q_PROPERTY(int durationAtFull MEMBER durationAtFull_ NOTIFY durationChanged FINAL)
  Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)
  Q_PROPERTY(korvella::quest_page::AnimationClock* clock READ clock WRITE setClock NOTIFY clockChanged FINAL)
 public:
  explicit GuideAnimation(QObject* parent = nullptr);

  double target() const { return target_; }
  void setTarget(double target);
  double value() const { return value_; }
  int duration() const { return duration_; }
  void setDuration(int ms);
  bool running() const { return running_; }
  AnimationClock* clock() const { return clock_; }
  void setClock(AnimationClock* clock);

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void targetChanged();
  void valueChanged();
  void durationChanged();
  void runningChanged();
  void clockChanged();

 private:
  double now() const;
  void startTowards();
  void frame();
  void setRunning(bool running);

  double target_ = 0;
  double value_ = 0;
  double from_ = 0;
  double start_ = 0;
  double span_ = 0;
  int duration_ = 1000;
  int durationAtFull_ = -1;
  bool complete_ = false;
  bool durationFixed_ = false;
  bool running_ = false;
  QPointer<AnimationClock> clock_;
  QMetaObject::Connection clockConnection_;
  QTimer timer_;
  QElapsedTimer elapsed_;
};

}  // namespace korvella::quest_page
