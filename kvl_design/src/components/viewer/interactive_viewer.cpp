/*
 * Pans and zooms content by rewriting one transformation matrix held by a controller. A gesture
 * runs through scaleStart(), scaleUpdate() and scaleEnd(), and the last may start an animation
 * that lets the content coast. Gestures, wheel and animation steps share matrixScale() and
 * matrixTranslate(), which keep the result within the viewport, and store it with assign().
 * Positions come in as viewport points; toScene() maps them to content points through the current
 * matrix, so its result changes after each assign().
 */
#include "kvl_design/src/components/viewer/interactive_viewer.h"

#include <QtCore/QEasingCurve>

#include <algorithm>
#include <cmath>

namespace korvella::design {

namespace viewer {

// The length of a column is the scale along that axis, and the largest of the three wins. The
// fourth column holds the translation and is left out.
double matrixScale(const QMatrix4x4& m) {
  double best = 0;
  for (int c = 0; c < 3; ++c) best = std::max(best, double(m.column(c).toVector3D().length()));
  return best;
}

// The data is column-major, so elements 12 and 13 are the translation. With scale 2 and
// translation 10, viewport x 30 maps to 30 * 0.5 - 5 = 10. A matrix that cannot be inverted yields
// the identity, which returns the point unchanged.
QPointF toScene(const QMatrix4x4& m, QPointF p) {
  const QMatrix4x4 inv = m.inverted();
  const float* i = inv.constData();
  return {i[0] * p.x() + i[4] * p.y() + i[12], i[1] * p.x() + i[5] * p.y() + i[13]};
}

// A tie counts as vertical: a move of (5, 5) is not horizontal.
PanAxis panAxis(QPointF a, QPointF b) {
  if (a == b) return PanAxis::none;
  return std::abs(b.x() - a.x()) > std::abs(b.y() - a.y()) ? PanAxis::horizontal : PanAxis::vertical;
}

namespace {
// Content larger than the viewport may slide until its edges meet the viewport's: 400 in 300
// allows -100 to 0. Smaller content is centred: 200 in 300 gives 50.
double clampAxis(double translation, double content, double viewport, double s) {
  const double w = content * s;
  if (w > viewport || std::isnan(w)) return std::clamp(translation, viewport - w, 0.0);
  return (viewport - w) / 2;
}
}  // namespace

QMatrix4x4 clampTranslation(const QMatrix4x4& m, std::optional<QSizeF> content, std::optional<QSizeF> viewport) {
  // Without both sizes there is nothing to clamp against, so the content moves freely.
  if (!content || !viewport) return m;
  const double s = matrixScale(m);
  QMatrix4x4 out = m;
  QVector4D col = out.column(3);
  col.setX(float(clampAxis(col.x(), content->width(), viewport->width(), s)));
  col.setY(float(clampAxis(col.y(), content->height(), viewport->height(), s)));
  out.setColumn(3, col);
  return out;
}

QPointF round9(QPointF p) {
  auto r = [](double v) { return std::round(v * 1e9) / 1e9; };
  return {r(p.x()), r(p.y())};
}

std::optional<Coast> panCoast(QPointF translation, QPointF velocity) {
  const double speed = std::hypot(velocity.x(), velocity.y());
  if (speed < 50) return std::nullopt;
  const double lnDrag = std::log(kDrag);
  Coast c;
  // With a speed that decays by the factor kDrag per second, the distance covered in the limit is
  // -velocity / ln(kDrag).
  c.end = {translation.x() - velocity.x() / lnDrag, translation.y() - velocity.y() / lnDrag};
  // Solves speed * (kDrag / 100)^t = 10 for t in seconds. The minimum speed of 50 above keeps the
  // logarithm of 10 / speed negative.
  c.durationMs = int(std::lround(1000 * std::log(10 / speed) / std::log(kDrag / 100)));
  return c;
}

std::optional<ScaleCoast> scaleCoast(double scale, double scaleVelocity) {
  if (std::abs(scaleVelocity) < 0.1) return std::nullopt;
  const double drag = kDrag * kScrollToScale;
  const double velocity = scaleVelocity / 10;
  const double t = std::log(0.1 / std::abs(scaleVelocity)) / std::log(kDrag / 100);
  ScaleCoast c;
  // Sums the decaying velocity from 0 to t, keeping its sign so that a pinch inwards coasts
  // inwards. At a scaleVelocity of exactly 0.1, t is 0 and the end equals the present scale.
  c.end = scale + velocity * (std::pow(drag, t) - 1) / std::log(drag);
  c.durationMs = int(std::lround(1000 * t));
  return c;
}

}  // namespace viewer

using namespace viewer;

KvlInteractiveViewerState::KvlInteractiveViewerState(QObject* parent) : QObject(parent) { setController(nullptr); }

KvlInteractiveViewerState::~KvlInteractiveViewerState() { stopAnimations(); }

void KvlInteractiveViewerState::setController(KvlTransformationController* c) {
  // On construction both sides are null, and the first test lets that case through so that an own
  // controller gets created.
  if (transformer_ && transformer_ == c) return;
  if (transformer_) disconnect(transformer_, nullptr, this, nullptr);
  // Passing null while the own controller is in use replaces it with a new one, so its
  // transformation is not carried over.
  if (own_ && own_ != c) {
    delete own_;
    own_ = nullptr;
  }
  if (!c) {
    own_ = new KvlTransformationController(this);
    c = own_;
  }
  transformer_ = c;
  connect(c, &KvlTransformationController::valueChanged, this, &KvlInteractiveViewerState::matrixChanged);
  emit controllerChanged();
  emit matrixChanged();
}

void KvlInteractiveViewerState::setContentSize(QSizeF s) {
  // An empty size is stored as none, which turns clamping off. Storing a size does not move the
  // content; the next pan, zoom or adjustForRotation() applies it.
  std::optional<QSizeF> next = s.isEmpty() ? std::nullopt : std::optional(s);
  if (next == content_) return;
  content_ = next;
  emit sizesChanged();
}

void KvlInteractiveViewerState::setViewportSize(QSizeF s) {
  std::optional<QSizeF> next = s.isEmpty() ? std::nullopt : std::optional(s);
  if (next == viewport_) return;
  viewport_ = next;
  emit sizesChanged();
}

void KvlInteractiveViewerState::assign(const QMatrix4x4& m) {
  if (transformer_) transformer_->setValue(m);
}

QMatrix4x4 KvlInteractiveViewerState::matrixScale(const QMatrix4x4& m, double factor) const {
  if (factor == 1) return m;
  // The present scale comes from the controller rather than from m, so m should be the current
  // matrix, as it is in the calls here.
  const double current = viewer::matrixScale(matrix());
  double total = std::clamp(current * factor, kMinScale, kMaxScale);
  if (std::isnan(total)) total = kMaxScale;
  QMatrix4x4 out = m;
  // The factor is recomputed from the limited total, so a zoom past kMaxScale ends at the limit.
  // Scaling keeps the translation column, which is why callers then translate to bring the focal
  // point back.
  const float k = float(total / current);
  out.scale(k, k, k);
  return clampTranslation(out, content_, viewport_);
}

QMatrix4x4 KvlInteractiveViewerState::matrixTranslate(const QMatrix4x4& m, QPointF t) const {
  if (t.isNull()) return m;
  // Free panning keeps both components whatever the current axis.
  QMatrix4x4 out = m;
  // The shift is in content units and is multiplied by the scale: 5 at scale 2 moves the content
  // by 10 in the viewport.
  out.translate(float(t.x()), float(t.y()));
  return clampTranslation(out, content_, viewport_);
}

void KvlInteractiveViewerState::stopAnimations() {
  const bool was = coasting();
  for (QVariantAnimation** a : {&inertia_, &scaleAnimation_}) {
    if (!*a) continue;
    // The member is emptied and the signals are cut before stop(), so the old animation cannot
    // call back into this object.
    QVariantAnimation* anim = std::exchange(*a, nullptr);
    anim->disconnect(this);
    anim->stop();
    // Not deleted at once, because this can run from the animation's own finished signal.
    anim->deleteLater();
  }
  if (was) emit coastingChanged();
}

void KvlInteractiveViewerState::scaleStart(QPointF focal) {
  stopAnimations();
  kind_ = GestureKind::none;
  currentAxis_ = PanAxis::none;
  scaleStart_ = scale();
  // The content point under the fingers, which the updates try to keep there.
  reference_ = toScene(focal);
}

void KvlInteractiveViewerState::scaleUpdate(QPointF focal, double updateScale) {
  if (!reference_ || !scaleStart_) return;
  const double present = scale();
  scaleFocalPoint_ = focal;
  const QPointF focalScene = toScene(focal);
  // A pan turns into a scale as soon as updateScale differs from 1, but a scale stays one until
  // the gesture ends.
  if (kind_ == GestureKind::none || kind_ == GestureKind::pan)
    kind_ = std::abs(updateScale - 1) > 0 ? GestureKind::scale : GestureKind::pan;
  if (kind_ == GestureKind::scale) {
    // updateScale counts from the start of the gesture, so the step is taken against the present
    // scale: start 2, update 1.5 and present 2.5 give 3 / 2.5 = 1.2.
    const double desired = *scaleStart_ * updateScale;
    assign(matrixScale(matrix(), desired / present));
    assign(matrixTranslate(matrix(), toScene(focal) - *reference_));
    const QPointF after = toScene(focal);
    // Clamping can keep the content from following the fingers. Taking the point now under them as
    // the new reference lets a reversed move act at once; rounding to nine decimals ignores tiny
    // differences.
    if (round9(*reference_) != round9(after)) reference_ = after;
    return;
  }
  if (updateScale != 1) return;
  if (currentAxis_ == PanAxis::none) currentAxis_ = panAxis(*reference_, focalScene);
  assign(matrixTranslate(matrix(), focalScene - *reference_));
  reference_ = toScene(focal);
}

void KvlInteractiveViewerState::scaleEnd(QPointF velocity, double scaleVelocity) {
  scaleStart_.reset();
  reference_.reset();
  stopAnimations();
  const GestureKind kind = std::exchange(kind_, GestureKind::none);
  const QMatrix4x4 m = matrix();
  if (kind == GestureKind::pan) {
    const QPointF start(m.constData()[12], m.constData()[13]);
    const std::optional<Coast> coast = panCoast(start, velocity);
    if (!coast) {
      currentAxis_ = PanAxis::none;
      return;
    }
    inertia_ = new QVariantAnimation(this);
    inertia_->setStartValue(start);
    inertia_->setEndValue(coast->end);
    // A duration that rounds to 0 is raised to 1 ms, so there is always an animation to run and
    // finish.
    inertia_->setDuration(std::max(1, coast->durationMs));
    inertia_->setEasingCurve(QEasingCurve::OutQuad);
    connect(inertia_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { handleInertia(v.toPointF()); });
    connect(inertia_, &QVariantAnimation::finished, this, [this] {
      currentAxis_ = PanAxis::none;
      stopAnimations();
    });
    emit coastingChanged();
    inertia_->start();
  } else if (kind == GestureKind::scale) {
    const std::optional<ScaleCoast> coast = scaleCoast(scale(), scaleVelocity);
    if (!coast) {
      currentAxis_ = PanAxis::none;
      return;
    }
    scaleAnimation_ = new QVariantAnimation(this);
    scaleAnimation_->setStartValue(scale());
    scaleAnimation_->setEndValue(coast->end);
    scaleAnimation_->setDuration(std::max(1, coast->durationMs));
    scaleAnimation_->setEasingCurve(QEasingCurve::OutQuad);
    connect(scaleAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { handleScale(v.toDouble()); });
    connect(scaleAnimation_, &QVariantAnimation::finished, this, [this] {
      currentAxis_ = PanAxis::none;
      stopAnimations();
    });
    emit coastingChanged();
    scaleAnimation_->start();
  }
}

void KvlInteractiveViewerState::handleInertia(QPointF offset) {
  const QMatrix4x4 m = matrix();
  const QPointF translation(m.constData()[12], m.constData()[13]);
  // The animation gives a target translation in viewport units. At scale 2, going from 10 to 30 is
  // a content shift of 10, which matrixTranslate() turns back into 20.
  assign(matrixTranslate(m, toScene(offset) - toScene(translation)));
}

void KvlInteractiveViewerState::handleScale(double value) {
  const QPointF before = toScene(scaleFocalPoint_);
  // The animated value is an absolute scale, so dividing by the present one gives the step. The
  // next line puts the last focal point of the gesture back in place.
  assign(matrixScale(matrix(), value / scale()));
  assign(matrixTranslate(matrix(), toScene(scaleFocalPoint_) - before));
}

// The content point under p is noted before scaling and moved back under p afterwards, as far as
// clamping allows.
void KvlInteractiveViewerState::zoom(QPointF p, double factor) {
  const QPointF q = toScene(p);
  assign(matrixScale(matrix(), factor));
  assign(matrixTranslate(matrix(), toScene(p) - q));
}

void KvlInteractiveViewerState::scroll(QPointF p, QPointF d, bool trackpad) {
  if (trackpad) {
    assign(matrixTranslate(matrix(), toScene(p - d) - toScene(p)));
    return;
  }
  if (d.y() == 0) return;
  // The exponential makes opposite steps cancel: deltas of a and -a multiply to 1 unless a scale
  // limit cuts in.
  zoom(p, std::exp(-d.y() / kScrollToScale));
}

void KvlInteractiveViewerState::pointerScale(QPointF p, double factor) { zoom(p, factor); }

void KvlInteractiveViewerState::adjustForRotation() {
  if (!content_ || !viewport_ || content_->width() == 0 || content_->height() == 0) return;
  const double s = std::clamp(scale(), kMinScale, kMaxScale);
  // Starts from the identity, so the earlier pan is dropped while the scale is kept. Translating
  // before scaling leaves the offset in viewport units: content 600 wide at scale 1 in a viewport
  // of 400 gets (400 - 600) / 2 = -100.
  QMatrix4x4 m;
  m.translate(float((viewport_->width() - content_->width() * s) / 2),
              float((viewport_->height() - content_->height() * s) / 2));
  m.scale(float(s), float(s), float(s));
  assign(clampTranslation(m, content_, viewport_));
}

}  // namespace korvella::design
