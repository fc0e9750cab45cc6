// QML faces of the motion logic: the ring painter, the press-feedback driver and its clock, the shake driver.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtQuick/QQuickPaintedItem>

#include <random>

#include "kvl_design/src/effects/motion.h"

namespace korvella::design {

class Motion : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // {strokeWidth, padding, square, outer, gap}
  Q_INVOKABLE QVariantMap spinner(qreal size) const;
  Q_INVOKABLE int splashStartAlpha(qreal opacity) const { return design::splashStartAlpha(opacity); }
};

// The open ring with a sweep from transparent (first quarter from the top) to the full colour.
class RingLoadingPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed FINAL)
  // Off: one solid arc of `sweep` degrees from the top, the look of the plain circular spinner.
  Q_PROPERTY(bool gradient MEMBER gradient_ NOTIFY changed FINAL)
  Q_PROPERTY(qreal sweep MEMBER sweep_ NOTIFY changed FINAL)
 public:
  explicit RingLoadingPainter(QQuickItem* parent = nullptr);
  qreal strokeWidth() const { return stroke_; }
  void setStrokeWidth(qreal w);
  QColor color() const { return color_; }
  void setColor(const QColor& c);
  // The square is the item less half a stroke on every side, so the round caps stay inside it.
  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  qreal stroke_ = 2;
  QColor color_ = Qt::black;
  bool gradient_ = true;
  qreal sweep_ = 270;
};

// Milliseconds and ticks for the press feedback; the real one ticks with the animation timer while needed.
class FeedbackClock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("use the default clock or a ManualFeedbackClock")
 public:
  using QObject::QObject;
  virtual qint64 now() const = 0;
  virtual void demand(bool on) = 0;
  static FeedbackClock* real();

 signals:
  void tick();
};

class ManualFeedbackClock : public FeedbackClock {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qint64 time READ now NOTIFY tick FINAL)
 public:
  using FeedbackClock::FeedbackClock;
  qint64 now() const override { return now_; }
  void demand(bool) override {}
  Q_INVOKABLE void advance(int ms) {
    now_ += ms;
    emit tick();
  }

 private:
  qint64 now_ = 0;
};

class PressFeedback : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::design::FeedbackClock* clock READ clock WRITE setClock NOTIFY clockChanged FINAL)
  Q_PROPERTY(qreal value READ value NOTIFY valueChanged FINAL)
 public:
  explicit PressFeedback(QObject* parent = nullptr);
  ~PressFeedback() override;
  FeedbackClock* clock() const { return clock_; }
  void setClock(FeedbackClock* clock);
  qreal value() const { return value_; }

  Q_INVOKABLE void press();
  Q_INVOKABLE void release();

 signals:
  void clockChanged();
  void valueChanged();

 private:
  void update();
  void setDemand(bool on);

  QPointer<FeedbackClock> clock_;
  PressTiming timing_;
  qreal value_ = 0;
  bool demanding_ = false;
};

class ShakeFrames : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal horizontal MEMBER horizontal_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(qreal vertical MEMBER vertical_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(qreal rotationAmplitude MEMBER rotation_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(int frameCount MEMBER frameCount_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(qreal translationFactor MEMBER translationFactor_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(qreal rotationFactor MEMBER rotationFactor_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(qreal intensity MEMBER intensity_ NOTIFY styleChanged FINAL)
  // -1: a random generator of its own, seeded by the system
  Q_PROPERTY(int seed READ seed WRITE setSeed NOTIFY styleChanged FINAL)
  Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY frameChanged FINAL)
  Q_PROPERTY(qreal dx READ dx NOTIFY frameChanged FINAL)
  Q_PROPERTY(qreal dy READ dy NOTIFY frameChanged FINAL)
  Q_PROPERTY(qreal rotation READ rotation NOTIFY frameChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY frameChanged FINAL)
 public:
  explicit ShakeFrames(QObject* parent = nullptr);
  int seed() const { return seed_; }
  void setSeed(int seed);
  qreal progress() const { return progress_; }
  void setProgress(qreal p);
  qreal dx() const { return frame_.dx; }
  qreal dy() const { return frame_.dy; }
  qreal rotation() const { return frame_.rotation; }
  int count() const { return int(frames_.size()); }
  Q_INVOKABLE void rebuild();

 signals:
  void styleChanged();
  void frameChanged();

 private:
  qreal horizontal_ = 0, vertical_ = 0, rotation_ = 0;
  int frameCount_ = 24;
  qreal translationFactor_ = 4, rotationFactor_ = 0.02, intensity_ = 1;
  int seed_ = -1;
  std::mt19937 rng_;
  std::vector<ShakeFrame> frames_;
  ShakeFrame frame_;
  qreal progress_ = 0;
};

}  // namespace korvella::design
