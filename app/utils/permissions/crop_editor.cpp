/*
 * Works out the geometry of an image cropper and applies the zoom rules on top of it. The model
 * stores scale, offset and quarter turns, and derives the drawn image, the frame and the crop from
 * them on request. Scale 1 is the fitted size, so fit() times the scale turns image pixels into
 * canvas pixels. The zoom helpers set the focal point first, then the scale, then save; a saved
 * scale that differs from the current one marks a zoom not yet accepted.
 */
#include "app/utils/permissions/crop_editor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvella::app::permissions {

void CropEditorModel::setImageSize(QSizeF size) {
  image_ = size;
  reset();
}

void CropEditorModel::setViewport(QSizeF size) {
  viewport_ = size;
  clampOffset();
}

void CropEditorModel::setAspectRatio(std::optional<double> ratio) {
  // Zero, negative, infinite or NaN ratios count as none, so frameRect never divides by one.
  ratio_ = ratio && *ratio > 0 && std::isfinite(*ratio) ? ratio : std::nullopt;
  clampOffset();
}

double CropEditorModel::rotationRadians() const { return turns_ * std::numbers::pi / 2; }

QSizeF CropEditorModel::rotatedImageSize() const { return turns_ % 2 ? image_.transposed() : image_; }

double CropEditorModel::fit() const {
  const QSizeF s = rotatedImageSize();
  if (s.isEmpty() || viewport_.isEmpty()) return 1;
  return std::min(viewport_.width() / s.width(), viewport_.height() / s.height());
}

QRectF CropEditorModel::fittedRect() const {
  const QSizeF s = rotatedImageSize() * fit();
  return QRectF(QPointF((viewport_.width() - s.width()) / 2, (viewport_.height() - s.height()) / 2), s);
}

QRectF CropEditorModel::imageRect() const {
  const QSizeF s = rotatedImageSize() * (fit() * total_);
  const QPointF centre = layoutRect().center() + offset_;
  return QRectF(centre - QPointF(s.width() / 2, s.height() / 2), s);
}

QRectF CropEditorModel::frameRect() const {
  const QRectF fitted = fittedRect();
  if (!ratio_) return fitted;
  QSizeF s = fitted.size();
  // In a fitted 800 by 600 area, ratio 1 narrows the width to 600, while ratio 2 lowers the height
  // to 400.
  if (s.width() / s.height() > *ratio_)
    s.setWidth(s.height() * *ratio_);
  else
    s.setHeight(s.width() / *ratio_);
  return QRectF(fitted.center() - QPointF(s.width() / 2, s.height() / 2), s);
}

std::optional<QRectF> CropEditorModel::cropRect() const {
  if (!ready()) return std::nullopt;
  const QRectF image = imageRect(), frame = frameRect();
  // Canvas pixels per image pixel. A 4000 by 3000 image in an 800 by 600 canvas has fit 0.2; at
  // scale 2 this is 0.4, so a frame 600 wide covers 1500 image pixels.
  const double k = fit() * total_;
  return QRectF((frame.left() - image.left()) / k, (frame.top() - image.top()) / k, frame.width() / k,
                frame.height() / k);
}

bool CropEditorModel::needCrop() const {
  const std::optional<QRectF> r = cropRect();
  if (!r) return false;
  const QSizeF s = rotatedImageSize();
  // Half a pixel of slack absorbs rounding. The size compared is the rotated one, so a quarter
  // turn alone does not ask for a crop.
  return r->left() > 0.5 || r->top() > 0.5 || std::abs(r->right() - s.width()) > 0.5 ||
         std::abs(r->bottom() - s.height()) > 0.5;
}

void CropEditorModel::setTotalScale(double scale) {
  if (!std::isfinite(scale)) return;
  const double next = std::clamp(scale, kMinScale, kMaxScale);
  const QPointF p = (focal_ ? *focal_ : layoutRect().center()) - layoutRect().center();
  // With p 100 right of the centre and no offset, going from scale 1 to 2 gives 100 + (0 - 100) *
  // 2 = -100. The image point under p is now 200 from the image centre, so it stays at 100.
  offset_ = p + (offset_ - p) * (next / total_);
  total_ = next;
  clampOffset();
}

void CropEditorModel::rotateRight() {
  ++turns_;
  total_ = previous_ = 1.0;
  offset_ = {};
  focal_.reset();
}

void CropEditorModel::reset() {
  turns_ = 0;
  total_ = previous_ = 1.0;
  offset_ = {};
  focal_.reset();
}

void CropEditorModel::pan(QPointF delta) {
  offset_ += delta;
  clampOffset();
}

void CropEditorModel::ownWheelZoom(double delta) {
  if (!ready()) return;
  // A delta of 120 multiplies the scale by 1.12. The saved scale is left alone, which lets
  // handleWheelZoom undo this.
  setTotalScale(total_ * (1 + delta / 1000));
}

// The image always covers the frame.
void CropEditorModel::clampOffset() {
  if (!ready()) return;
  const QRectF frame = frameRect();
  const QSizeF s = rotatedImageSize() * (fit() * total_);
  const QPointF c = layoutRect().center();
  // Rounding can put low just above high when image and frame are equally wide, and std::clamp is
  // undefined for that, so the middle is taken.
  const auto axis = [](double v, double low, double high) { return low > high ? (low + high) / 2 : std::clamp(v, low, high); };
  offset_.setX(axis(offset_.x(), frame.right() - c.x() - s.width() / 2, frame.left() - c.x() + s.width() / 2));
  offset_.setY(axis(offset_.y(), frame.bottom() - c.y() - s.height() / 2, frame.top() - c.y() + s.height() / 2));
}

double CropScaleTracker::effectiveBaseScale() const {
  if (baseScale) return *baseScale;
  return editor_->ready() ? editor_->totalScale() : 1.0;
}

bool CropScaleTracker::captureAfterLayout() {
  if (baseScale) return true;
  if (!editor_->ready()) return false;
  // The smaller of the two, so a zoom made before this capture does not raise what counts as 100
  // %.
  baseScale = std::min(editor_->totalScale(), editor_->previousTotalScale());
  return true;
}

void CropScaleTracker::handleEditorChanged() {
  if (editor_->ready()) {
    const double m = std::min(editor_->previousTotalScale(), editor_->totalScale());
    if (!baseScale || m < *baseScale - 0.001) baseScale = m;
    if (!lastScale) lastScale = editor_->totalScale();
  }
  // Read before lastScale is overwritten, since the snap below needs the direction of the change.
  // On the first ready call both are equal, so nothing snaps.
  const std::optional<double> previous = lastScale;
  const double current = editor_->totalScale();
  lastScale = current;
  // With base 1, zooming out from 1.2 to 1.1 gives 110 and snaps to 1; stopping at 1.15 does not.
  if (editor_->ready() && baseScale && previous && current < *previous - 0.0001 &&
      current / *baseScale * 100 <= 110.5) {
    // The view is already rebuilding: nothing more to call.
    if (snapToBaseScale(*editor_, *baseScale, [] {})) lastScale = baseScale;
  }
}

bool snapToBaseScale(CropEditorModel& editor, double base, const CropChanged& changed) {
  if (!editor.ready() || std::abs(editor.totalScale() - base) <= 0.001) return false;
  editor.setFocalPoint(editor.layoutRect().center());
  editor.setTotalScale(base);
  editor.saveState();
  if (changed) changed();
  return true;
}

void changeScale(CropEditorModel& editor, double base, double step, const CropChanged& changed) {
  if (!editor.ready()) return;
  const double current = editor.totalScale();
  double target = current + step;
  if (step < 0) {
    const double clamped = std::max(base, target);
    // With base 1 and step -0.2, a scale of 1.3 would reach 110 % and snaps to the base, while 1.4
    // simply goes to 1.2.
    if (current / base * 100 <= 110.5 || clamped / base * 100 <= 110.5 || current - base <= 0.201) {
      snapToBaseScale(editor, base, changed);
      return;
    }
  }
  // The upper bound is never below base, which std::clamp requires.
  target = std::clamp(target, base, std::max(base, CropEditorModel::kMaxScale));
  if (std::abs(target - base) <= 0.001) target = base;
  // At a limit the target equals the current scale, so nothing is saved or reported.
  if (std::abs(target - current) < 0.001) return;
  editor.setFocalPoint(editor.layoutRect().center());
  editor.setTotalScale(target);
  editor.saveState();
  if (changed) changed();
}

void handleWheelZoom(CropEditorModel& editor, double base, QPointF delta, bool toolbarDisabled,
                     const CropChanged& changed) {
  bool undone = false;
  // A difference from the saved scale means the editor has already zoomed on its own.
  if (std::abs(editor.totalScale() - editor.previousTotalScale()) > 0.001) {
    editor.setTotalScale(editor.previousTotalScale());
    editor.setFocalPoint(std::nullopt);
    undone = true;
  }
  const double d = std::abs(delta.y()) > std::abs(delta.x()) ? delta.y() : delta.x();
  if (!toolbarDisabled) {
    // A positive delta reduces and a negative one magnifies: -120 gives 1.12. Only the side of 1
    // matters, not the size.
    const double factor = 1 - d / 1000;
    changeScale(editor, base, factor > 1 ? 0.2 : -0.2, changed);
  } else if (undone) {
    // With the toolbar disabled the wheel has no net zoom, but the restored scale still has to be
    // reported.
    editor.saveState();
    if (changed) changed();
  }
}

QString zoomLabel(const CropEditorModel& editor, double base) {
  const double total = editor.ready() ? editor.totalScale() : 1.0;
  return QString::number(std::lround(total / base * 100)) + QLatin1Char('%');
}

}  // namespace korvella::app::permissions
