// The pan-and-zoom viewer's state: the content's matrix, kept covering or centring the viewport after every
// change, the gestures that change it and the coasting after a fling.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtCore/QVariantAnimation>
#include <QtGui/QMatrix4x4>

#include <optional>

namespace korvella::design {

namespace viewer {

inline constexpr double kMinScale = 0.05;
inline constexpr double kMaxScale = 5.0;
inline constexpr double kDrag = 0.0000135;
inline constexpr double kScrollToScale = 200;

enum class PanAxis { none, horizontal, vertical };
enum class GestureKind { none, pan, scale, rotate };

// The largest axis scale of the matrix.
double matrixScale(const QMatrix4x4& m);
// The inverse applied to (x, y, 0, 1), without the division by w.
QPointF toScene(const QMatrix4x4& m, QPointF viewportPoint);
PanAxis panAxis(QPointF a, QPointF b);
// Larger than the viewport on an axis: kept covering it; smaller: centred. Unchanged before layout.
QMatrix4x4 clampTranslation(const QMatrix4x4& m, std::optional<QSizeF> content, std::optional<QSizeF> viewport);
// A rounded copy for comparing focal points.
QPointF round9(QPointF p);

// Where a fling of `velocity` coasts to and for how long; none when it is too slow to coast.
struct Coast {
  QPointF end;
  int durationMs = 0;
};
std::optional<Coast> panCoast(QPointF translation, QPointF velocity);
struct ScaleCoast {
  double end = 1;
  int durationMs = 0;
};
std::optional<ScaleCoast> scaleCoast(double scale, double scaleVelocity);

}  // namespace viewer

// The observable matrix a caller may hand to the viewer; it notifies on every assignment.
class KvlTransformationController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QMatrix4x4 value READ value WRITE setValue NOTIFY valueChanged FINAL)
 public:
  using QObject::QObject;
  QMatrix4x4 value() const { return value_; }
  void setValue(const QMatrix4x4& m) {
    value_ = m;
    emit valueChanged();
  }
  Q_INVOKABLE QPointF toScene(QPointF viewportPoint) const { return viewer::toScene(value_, viewportPoint); }

 signals:
  void valueChanged();

 private:
  QMatrix4x4 value_;
};

class KvlInteractiveViewerState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The caller's controller; none: the state's own.
  Q_PROPERTY(korvella::design::KvlTransformationController* controller READ controller WRITE setController NOTIFY
                 controllerChanged FINAL)
  Q_PROPERTY(QMatrix4x4 matrix READ matrix NOTIFY matrixChanged FINAL)
  Q_PROPERTY(double scale READ scale NOTIFY matrixChanged FINAL)
  // Sizes after layout; an empty size is one not laid out yet.
  Q_PROPERTY(QSizeF contentSize READ contentSize WRITE setContentSize NOTIFY sizesChanged FINAL)
  Q_PROPERTY(QSizeF viewportSize READ viewportSize WRITE setViewportSize NOTIFY sizesChanged FINAL)
  Q_PROPERTY(bool coasting READ coasting NOTIFY coastingChanged FINAL)
 public:
  explicit KvlInteractiveViewerState(QObject* parent = nullptr);
  ~KvlInteractiveViewerState() override;

  KvlTransformationController* controller() const { return transformer_; }
  void setController(KvlTransformationController* c);
  QMatrix4x4 matrix() const { return transformer_ ? transformer_->value() : QMatrix4x4(); }
  double scale() const { return viewer::matrixScale(matrix()); }
  QSizeF contentSize() const { return content_.value_or(QSizeF()); }
  void setContentSize(QSizeF s);
  QSizeF viewportSize() const { return viewport_.value_or(QSizeF()); }
  void setViewportSize(QSizeF s);
  bool coasting() const { return inertia_ != nullptr || scaleAnimation_ != nullptr; }

  // The scale gesture, which also reports one-finger drags (scale 1).
  Q_INVOKABLE void scaleStart(QPointF localFocalPoint);
  Q_INVOKABLE void scaleUpdate(QPointF localFocalPoint, double scale);
  Q_INVOKABLE void scaleEnd(QPointF velocity, double scaleVelocity);
  // A scroll: a trackpad's pans by minus its delta, any other device's zooms by e^(-dy/200).
  Q_INVOKABLE void scroll(QPointF localPosition, QPointF scrollDelta, bool trackpad);
  // A pointer scale event (a platform's pinch).
  Q_INVOKABLE void pointerScale(QPointF localPosition, double scale);
  // After a change of the quarter turns: centred at the present scale.
  Q_INVOKABLE void adjustForRotation();

  // Steps on a matrix; the scale step reads the present scale of the controller.
  QMatrix4x4 matrixScale(const QMatrix4x4& m, double factor) const;
  QMatrix4x4 matrixTranslate(const QMatrix4x4& m, QPointF translation) const;

  // The coasting animations, for tests that step them.
  QVariantAnimation* inertiaAnimation() const { return inertia_; }
  QVariantAnimation* scaleAnimation() const { return scaleAnimation_; }

 signals:
  void controllerChanged();
  void matrixChanged();
  void sizesChanged();
  void coastingChanged();

 private:
  QPointF toScene(QPointF p) const { return viewer::toScene(matrix(), p); }
  void assign(const QMatrix4x4& m);
  void stopAnimations();
  void zoom(QPointF p, double factor);
  void handleInertia(QPointF offset);
  void handleScale(double value);

  QPointer<KvlTransformationController> transformer_;
  KvlTransformationController* own_ = nullptr;
  std::optional<QSizeF> content_, viewport_;
  QVariantAnimation* inertia_ = nullptr;
  QVariantAnimation* scaleAnimation_ = nullptr;
  QPointF scaleFocalPoint_;
  viewer::PanAxis currentAxis_ = viewer::PanAxis::none;
  std::optional<QPointF> reference_;
  std::optional<double> scaleStart_;
  viewer::GestureKind kind_ = viewer::GestureKind::none;
};

}  // namespace korvella::design
