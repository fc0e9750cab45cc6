// A small floating view (the minimised call, a picture-in-picture video, the debug button) kept inside its
// area: its size, its boundary, where it may be dragged and the side it glides to on release. The last place
// of each kind of dock is remembered for the rest of the process.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QVariantAnimation>

#include <limits>
#include <optional>

namespace korvella::app::desktop {

enum class FloatingDockType { global, pictureInPicture };

struct DockMargin {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const DockMargin&) const = default;
};

struct DockSizing {
  QSizeF dockSize;
  std::optional<double> widthFactor;
  double maxWidth = std::numeric_limits<double>::infinity();
  double aspectRatio = 1;
  bool operator==(const DockSizing&) const = default;
};

namespace dock {

// The dock's size in an area: a fraction of its width (held to 0 … maxWidth) with the aspect ratio, or the
// fixed size.
QSizeF dockSize(const DockSizing& sizing, std::optional<QSizeF> area);
// left m.left, top m.top, right W - m.right, bottom H - m.bottom.
QRectF boundary(QSizeF area, const DockMargin& margin);
double largestX(const QRectF& boundary, QSizeF dock);
double largestY(const QRectF& boundary, QSizeF dock);
QPointF clamp(QPointF position, const QRectF& boundary, QSizeF dock);
// The left boundary when it is strictly nearer, otherwise the largest x; y unchanged.
QPointF nearestSide(QPointF position, const QRectF& boundary, QSizeF dock);
// Where a dock appears: its type's remembered place moved to its nearer side, or the type's default
// (largest x at 260 for global, at a third of the height for picture-in-picture); clamped either way.
QPointF startPosition(FloatingDockType type, std::optional<QPointF> remembered, QSizeF area, const QRectF& boundary,
                      QSizeF dock);

// The process-wide memory of the last place per dock type; never stored on disk.
std::optional<QPointF> rememberedPosition(FloatingDockType type);
void rememberPosition(FloatingDockType type, QPointF position);
void forgetPositions();

}  // namespace dock

// The QML side of a dock: its inputs, the area it lies in, and the position its view shows.
class FloatingDockState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int type READ type WRITE setType NOTIFY inputsChanged)
  Q_PROPERTY(QSizeF dockSize READ fixedSize WRITE setFixedSize NOTIFY inputsChanged)
  Q_PROPERTY(double widthFactor READ widthFactor WRITE setWidthFactor NOTIFY inputsChanged)
  Q_PROPERTY(double maxWidth READ maxWidth WRITE setMaxWidth NOTIFY inputsChanged)
  Q_PROPERTY(double aspectRatio READ aspectRatio WRITE setAspectRatio NOTIFY inputsChanged)
  Q_PROPERTY(QRectF margin READ marginRect WRITE setMarginRect NOTIFY inputsChanged)
  Q_PROPERTY(QSizeF areaSize READ areaSize WRITE setAreaSize NOTIFY inputsChanged)
  Q_PROPERTY(bool hasArea READ hasArea NOTIFY geometryChanged)
  Q_PROPERTY(double x READ x NOTIFY geometryChanged)
  Q_PROPERTY(double y READ y NOTIFY geometryChanged)
  Q_PROPERTY(double width READ width NOTIFY geometryChanged)
  Q_PROPERTY(double height READ height NOTIFY geometryChanged)
  Q_PROPERTY(bool dragging READ dragging NOTIFY geometryChanged)
  Q_PROPERTY(bool gliding READ gliding NOTIFY geometryChanged)

 public:
  enum Type { Global = int(FloatingDockType::global), PictureInPicture = int(FloatingDockType::pictureInPicture) };
  Q_ENUM(Type)

  explicit FloatingDockState(QObject* parent = nullptr);

  int type() const { return int(type_); }
  void setType(int type);
  QSizeF fixedSize() const { return sizing_.dockSize; }
  void setFixedSize(QSizeF size);
  // 0 or below: no width factor.
  double widthFactor() const { return sizing_.widthFactor.value_or(0); }
  void setWidthFactor(double factor);
  double maxWidth() const { return sizing_.maxWidth; }
  void setMaxWidth(double width);
  double aspectRatio() const { return sizing_.aspectRatio; }
  void setAspectRatio(double ratio);
  // x, y, width, height stand for left, top, right, bottom.
  QRectF marginRect() const;
  void setMarginRect(const QRectF& margin);
  QSizeF areaSize() const { return area_.value_or(QSizeF()); }
  // The area the dock lies in; its boundary is set again when any input differs from the last time.
  void setAreaSize(QSizeF size);

  bool hasArea() const { return area_.has_value(); }
  double x() const { return position_.x(); }
  double y() const { return position_.y(); }
  double width() const { return size().width(); }
  double height() const { return size().height(); }
  bool dragging() const { return dragging_; }
  bool gliding() const { return glide_.state() == QAbstractAnimation::Running; }
  QSizeF size() const { return dock::dockSize(sizing_, area_); }

  Q_INVOKABLE void dragStart();
  Q_INVOKABLE void dragUpdate(double dx, double dy);
  Q_INVOKABLE void dragEnd();
  Q_INVOKABLE void dragCancel();
  // A change of the window's metrics: updates after 100 ms, debounced with every other dock of the process.
  Q_INVOKABLE void windowMetricsChanged();

  static constexpr int kGlideMs = 300;

 signals:
  void inputsChanged();
  void geometryChanged();

 private:
  struct BoundaryInputs {
    QSizeF dockSize;
    DockMargin margin;
    QSizeF area;
    FloatingDockType type;
    bool operator==(const BoundaryInputs&) const = default;
  };
  void updateBoundary();
  void setBoundary();

  FloatingDockType type_ = FloatingDockType::global;
  DockSizing sizing_;
  DockMargin margin_;
  std::optional<QSizeF> area_;
  std::optional<BoundaryInputs> lastInputs_;
  QRectF boundary_;
  QPointF position_;
  bool dragging_ = false;
  QVariantAnimation glide_;
};

}  // namespace korvella::app::desktop
