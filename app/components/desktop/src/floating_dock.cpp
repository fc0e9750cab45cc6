/*
 * Places a floating dock inside its area and moves it as it is dragged and released. The functions
 * in `dock` do the geometry from plain values, and FloatingDockState holds the inputs and feeds
 * them through. Each setter ends in updateBoundary(), which does nothing until an area is known
 * and places the dock again only when the resolved inputs differ. A drag moves the position
 * directly, and its end starts a glide to one side. The remembered places are shared by docks of
 * the same type.
 */
#include "app/components/desktop/src/floating_dock.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QPointer>

#include <algorithm>
#include <map>

#include "app/utils/src/keyed_debouncer.h"

namespace korvella::app::desktop {

namespace dock {

// With a factor of 0.25, an area 800 wide, a maximum of 150 and a ratio of 1.5, the width is 200
// held to 150 and the height 100. A negative maximum counts as 0, since std::clamp needs its upper
// bound to be no less than the lower.
QSizeF dockSize(const DockSizing& sizing, std::optional<QSizeF> area) {
  if (!sizing.widthFactor || !area) return sizing.dockSize;
  const double width = std::clamp(area->width() * *sizing.widthFactor, 0.0, std::max(0.0, sizing.maxWidth));
  return {width, sizing.aspectRatio > 0 ? width / sizing.aspectRatio : width};
}

QRectF boundary(QSizeF area, const DockMargin& margin) {
  return QRectF(QPointF(margin.left, margin.top), QPointF(area.width() - margin.right, area.height() - margin.bottom));
}

// Never less than the left edge, even when the dock is wider than the boundary. clamp() relies on
// this for a valid range, and such a dock sits at the left edge.
double largestX(const QRectF& b, QSizeF dock) { return std::max(b.left(), b.right() - dock.width()); }
double largestY(const QRectF& b, QSizeF dock) { return std::max(b.top(), b.bottom() - dock.height()); }

QPointF clamp(QPointF p, const QRectF& b, QSizeF dock) {
  return {std::clamp(p.x(), b.left(), largestX(b, dock)), std::clamp(p.y(), b.top(), largestY(b, dock))};
}

// Distances are taken from the dock's left edge. With a boundary from 0 to 400 and a dock 100
// wide, the right place is 300; an x of 149 goes to 0, and 150, a tie, goes to 300.
QPointF nearestSide(QPointF p, const QRectF& b, QSizeF dock) {
  const double right = largestX(b, dock);
  return {p.x() - b.left() < right - p.x() ? b.left() : right, p.y()};
}

QPointF startPosition(FloatingDockType type, std::optional<QPointF> remembered, QSizeF area, const QRectF& b,
                      QSizeF dock) {
  // The remembered place may come from a larger area, so it is clamped before the nearer side is
  // chosen.
  if (remembered) return nearestSide(clamp(*remembered, b, dock), b, dock);
  const double y = type == FloatingDockType::global ? 260 : area.height() / 3;
  return clamp({largestX(b, dock), y}, b, dock);
}

namespace {
std::map<FloatingDockType, QPointF>& memory() {
  static std::map<FloatingDockType, QPointF> positions;
  return positions;
}
}  // namespace

std::optional<QPointF> rememberedPosition(FloatingDockType type) {
  const auto it = memory().find(type);
  if (it == memory().end()) return std::nullopt;
  return it->second;
}
void rememberPosition(FloatingDockType type, QPointF position) { memory()[type] = position; }
void forgetPositions() { memory().clear(); }

}  // namespace dock

FloatingDockState::FloatingDockState(QObject* parent) : QObject(parent) {
  glide_.setDuration(kGlideMs);
  QEasingCurve fastOutSlowIn(QEasingCurve::BezierSpline);
  fastOutSlowIn.addCubicBezierSegment(QPointF(0.4, 0), QPointF(0.2, 1), QPointF(1, 1));
  glide_.setEasingCurve(fastOutSlowIn);
  connect(&glide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    position_ = value.toPointF();
    emit geometryChanged();
  });
  // The last value arrives while the animation still counts as running, so `gliding` needs this
  // further signal to be read as false.
  connect(&glide_, &QVariantAnimation::finished, this, &FloatingDockState::geometryChanged);
}

// A value other than PictureInPicture selects global.
void FloatingDockState::setType(int type) {
  const auto t = type == PictureInPicture ? FloatingDockType::pictureInPicture : FloatingDockType::global;
  if (t == type_) return;
  type_ = t;
  emit inputsChanged();
  updateBoundary();
}

void FloatingDockState::setFixedSize(QSizeF size) {
  if (size == sizing_.dockSize) return;
  sizing_.dockSize = size;
  emit inputsChanged();
  updateBoundary();
}

void FloatingDockState::setWidthFactor(double factor) {
  const std::optional<double> next = factor > 0 ? std::optional(factor) : std::nullopt;
  if (next == sizing_.widthFactor) return;
  sizing_.widthFactor = next;
  emit inputsChanged();
  updateBoundary();
}

void FloatingDockState::setMaxWidth(double width) {
  if (width == sizing_.maxWidth) return;
  sizing_.maxWidth = width;
  emit inputsChanged();
  updateBoundary();
}

// A ratio of zero or below is ignored and the earlier one stays.
void FloatingDockState::setAspectRatio(double ratio) {
  if (ratio == sizing_.aspectRatio || ratio <= 0) return;
  sizing_.aspectRatio = ratio;
  emit inputsChanged();
  updateBoundary();
}

QRectF FloatingDockState::marginRect() const { return {margin_.left, margin_.top, margin_.right, margin_.bottom}; }

void FloatingDockState::setMarginRect(const QRectF& m) {
  const DockMargin next{m.x(), m.y(), m.width(), m.height()};
  if (next == margin_) return;
  margin_ = next;
  emit inputsChanged();
  updateBoundary();
}

void FloatingDockState::setAreaSize(QSizeF size) {
  if (!size.isValid() || size.isEmpty()) return;  // not laid out yet
  if (area_ && *area_ == size) return;
  area_ = size;
  emit inputsChanged();
  updateBoundary();
}

// The resolved size is compared, not the sizing inputs: lowering the maximum from 600 to 500 for a
// dock 200 wide leaves it alone, along with any drag or glide under way.
void FloatingDockState::updateBoundary() {
  if (!area_) return;
  const BoundaryInputs inputs{size(), margin_, *area_, type_};
  if (lastInputs_ && *lastInputs_ == inputs) return;
  setBoundary();
}

// Needs an area. The glide stops first, as its next value would overwrite the new position. The
// place is then taken from memory, not from the current position, and the adjusted one is written
// back for the next time.
void FloatingDockState::setBoundary() {
  const QSizeF dock = size();
  lastInputs_ = BoundaryInputs{dock, margin_, *area_, type_};
  boundary_ = dock::boundary(*area_, margin_);
  glide_.stop();
  position_ = dock::startPosition(type_, dock::rememberedPosition(type_), *area_, boundary_, dock);
  dock::rememberPosition(type_, position_);
  emit geometryChanged();
}

void FloatingDockState::dragStart() { dragging_ = true; }

// The deltas are steps added to the clamped position, so movement past an edge is not saved up: at
// the largest x of 300, a step of 50 and then one of -10 give 290.
void FloatingDockState::dragUpdate(double dx, double dy) {
  if (!dragging_ || !area_) return;
  glide_.stop();
  position_ = dock::clamp(position_ + QPointF(dx, dy), boundary_, size());
  emit geometryChanged();
}

void FloatingDockState::dragEnd() {
  if (!dragging_) return;
  const QPointF side = area_ ? dock::nearestSide(position_, boundary_, size()) : position_;
  // The target is remembered before the glide runs, so a boundary change halfway places the dock
  // from its destination.
  dock::rememberPosition(type_, side);
  glide_.stop();
  glide_.setStartValue(position_);
  glide_.setEndValue(side);
  dragging_ = false;
  glide_.start();
  emit geometryChanged();
}

// Leaves the dock where it is, with no glide and nothing remembered.
void FloatingDockState::dragCancel() {
  dragging_ = false;
  emit geometryChanged();
}

void FloatingDockState::windowMetricsChanged() {
  // The delayed call may run after this dock is destroyed; the QPointer is null by then and the
  // call does nothing.
  QPointer<FloatingDockState> self(this);
  utils::KeyedDebouncer::debounce(QStringLiteral("onChangeMetrics"), std::chrono::milliseconds(100), [self] {
    if (self) self->updateBoundary();
  });
}

}  // namespace korvella::app::desktop
