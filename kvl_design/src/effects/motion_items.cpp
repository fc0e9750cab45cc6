#include "kvl_design/src/effects/motion_items.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QConicalGradient>
#include <QtGui/QPainter>

#include <cmath>
#include <numbers>

namespace korvella::design {

QVariantMap Motion::spinner(qreal size) const {
  const auto g = spinnerGeometry(size);
  return {{QStringLiteral("strokeWidth"), g.strokeWidth},
          {QStringLiteral("padding"), g.padding},
          {QStringLiteral("square"), g.square},
          {QStringLiteral("outer"), g.outer},
          {QStringLiteral("gap"), g.gap}};
}

RingLoadingPainter::RingLoadingPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  connect(this, &RingLoadingPainter::changed, this, [this] { update(); });
}

void RingLoadingPainter::setStrokeWidth(qreal w) {
  if (w == stroke_) return;
  stroke_ = w;
  emit changed();
}

void RingLoadingPainter::setColor(const QColor& c) {
  if (c == color_) return;
  color_ = c;
  emit changed();
}

void RingLoadingPainter::paint(QPainter* painter) {
  const qreal edge = std::min(width(), height()) - stroke_;
  if (edge <= 0) return;
  const QRectF square(stroke_ / 2, stroke_ / 2, edge, edge);
  painter->setRenderHint(QPainter::Antialiasing);
  if (!gradient_) {
    painter->setPen(QPen(color_, stroke_, Qt::SolidLine, Qt::RoundCap));
    painter->drawArc(square, 90 * 16, int(std::lround(-sweep_ * 16)));
    return;
  }
  // Qt sweeps counter-clockwise from its start angle: start at the top, full colour there, fading to
  // transparent three quarters of the way round, which is the first quarter clockwise.
  QConicalGradient gradient(square.center(), 90);
  QColor clear = color_;
  clear.setAlpha(0);
  gradient.setColorAt(0.0, color_);
  gradient.setColorAt(0.75, clear);
  gradient.setColorAt(1.0, clear);
  QPen pen(QBrush(gradient), stroke_, Qt::SolidLine, Qt::RoundCap);
  painter->setPen(pen);
  const qreal g = 0.7 * stroke_ / (edge / 2) * 180 / std::numbers::pi;
  painter->drawArc(square, int(std::lround((90 - g) * 16)), int(std::lround(-(360 - 2 * g) * 16)));
}

namespace {

class RealFeedbackClock : public FeedbackClock {
 public:
  RealFeedbackClock() {
    elapsed_.start();
    timer_.setInterval(16);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FeedbackClock::tick);
  }
  qint64 now() const override { return elapsed_.elapsed(); }
  void demand(bool on) override {
    users_ += on ? 1 : -1;
    if (users_ > 0 && !timer_.isActive()) timer_.start();
    if (users_ <= 0) {
      users_ = 0;
      timer_.stop();
    }
  }

 private:
  QElapsedTimer elapsed_;
  QTimer timer_;
  int users_ = 0;
};

}  // namespace

FeedbackClock* FeedbackClock::real() {
  static auto* clock = new RealFeedbackClock;
  return clock;
}

PressFeedback::PressFeedback(QObject* parent) : QObject(parent) { setClock(nullptr); }

PressFeedback::~PressFeedback() { setDemand(false); }

void PressFeedback::setClock(FeedbackClock* clock) {
  if (!clock) clock = FeedbackClock::real();
  if (clock == clock_) return;
  setDemand(false);
  if (clock_) disconnect(clock_, nullptr, this, nullptr);
  clock_ = clock;
  connect(clock_, &FeedbackClock::tick, this, &PressFeedback::update);
  emit clockChanged();
}

void PressFeedback::press() {
  timing_.press(clock_->now());
  update();
}

void PressFeedback::release() {
  timing_.release(clock_->now());
  update();
}

void PressFeedback::update() {
  const qint64 now = clock_->now();
  const qreal v = timing_.valueAt(now);
  setDemand(timing_.animating(now));
  if (v == value_) return;
  value_ = v;
  emit valueChanged();
}

void PressFeedback::setDemand(bool on) {
  if (on == demanding_ || !clock_) return;
  demanding_ = on;
  clock_->demand(on);
}

ShakeFrames::ShakeFrames(QObject* parent) : QObject(parent), rng_(QRandomGenerator::system()->generate()) {
  connect(this, &ShakeFrames::styleChanged, this, &ShakeFrames::rebuild);
  rebuild();
}

void ShakeFrames::setSeed(int seed) {
  if (seed == seed_) return;
  seed_ = seed;
  if (seed_ >= 0) rng_.seed(static_cast<std::mt19937::result_type>(seed_));
  emit styleChanged();
}

void ShakeFrames::setProgress(qreal p) {
  progress_ = p;
  frame_ = sampleShakeFrame(frames_, p);
  emit frameChanged();
}

void ShakeFrames::rebuild() {
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  frames_ = buildShakeFrames(ShakeStyle{horizontal_, vertical_, rotation_, frameCount_}, translationFactor_,
                             rotationFactor_, intensity_, [&] { return uniform(rng_); });
  setProgress(0);
}

}  // namespace korvella::design
