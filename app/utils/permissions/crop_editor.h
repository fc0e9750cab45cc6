// The cropper's image editor as a model (image fitted into the canvas, a fixed crop frame, pan, zoom about a
// focal point, quarter turns) and the zoom rules the cropper lays over it: what 100 % means, the toolbar's
// steps, snapping back to the fitted scale and the mouse wheel.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace korvella::app::permissions {

class CropEditorModel {
 public:
  static constexpr double kMaxScale = 6.0;
  static constexpr double kMinScale = 1.0;

  // The image as shown: already turned as its metadata says.
  void setImageSize(QSizeF size);
  void setViewport(QSizeF size);
  // Width over height; none: the frame is free and starts as the whole image.
  void setAspectRatio(std::optional<double> ratio);

  bool ready() const { return !image_.isEmpty() && !viewport_.isEmpty(); }
  // 1.0 is the image fitted into the canvas.
  double totalScale() const { return total_; }
  // The scale at the last saved state.
  double previousTotalScale() const { return previous_; }
  QRectF layoutRect() const { return QRectF(QPointF(0, 0), viewport_); }

  void setFocalPoint(std::optional<QPointF> point) { focal_ = point; }
  std::optional<QPointF> focalPoint() const { return focal_; }
  // Keeps the image point under the focal point (the centre when unset) in place.
  void setTotalScale(double scale);
  void saveState() { previous_ = total_; }
  void rotateRight();
  // Whole image, no rotation, fitted.
  void reset();
  void pan(QPointF delta);
  // The editor's own wheel zoom, direction reversed; not saved.
  void ownWheelZoom(double delta);

  int quarterTurns() const { return turns_; }
  double rotationRadians() const;
  QSizeF rotatedImageSize() const;
  // Where the rotated image and the crop frame are drawn, in canvas pixels.
  QRectF imageRect() const;
  QRectF frameRect() const;
  // The frame in pixels of the rotated image; none until ready.
  std::optional<QRectF> cropRect() const;
  bool needCrop() const;

 private:
  double fit() const;
  QRectF fittedRect() const;
  void clampOffset();

  QSizeF image_, viewport_;
  std::optional<double> ratio_;
  double total_ = 1.0, previous_ = 1.0;
  QPointF offset_;  // image centre less canvas centre
  std::optional<QPointF> focal_;
  int turns_ = 0;
};

// Remembers what 100 % means for one editor.
class CropScaleTracker {
 public:
  explicit CropScaleTracker(CropEditorModel* editor) : editor_(editor) {}
  std::optional<double> baseScale, lastScale;

  double effectiveBaseScale() const;
  // After the first layout: false while the editor is not ready (try again on the next frame).
  bool captureAfterLayout();
  // Every editor change: lower the base when the editor went below it, and snap back after zooming out
  // close to the base.
  void handleEditorChanged();
  // A new image.
  void reset() { baseScale.reset(), lastScale.reset(); }

 private:
  CropEditorModel* editor_;
};

using CropChanged = std::function<void()>;

// False when not ready or already at `base`.
bool snapToBaseScale(CropEditorModel& editor, double base, const CropChanged& changed);
// The toolbar's step (+0.2 magnify, -0.2 reduce) from the base the canvas was given.
void changeScale(CropEditorModel& editor, double base, double step, const CropChanged& changed);
// A mouse wheel over the canvas, after the editor's own wheel handling: that is undone, and the toolbar's
// step taken instead, unless the toolbar is disabled.
void handleWheelZoom(CropEditorModel& editor, double base, QPointF delta, bool toolbarDisabled,
                     const CropChanged& changed);
// "100%": the total scale over the base, rounded halves away from zero.
QString zoomLabel(const CropEditorModel& editor, double base);

}  // namespace korvella::app::permissions
