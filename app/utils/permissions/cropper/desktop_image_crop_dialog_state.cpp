/*
 * Runs the crop dialog: it follows one editor, keeps the zoom relative to a base scale captured
 * after layout, and crops on a worker when confirmed. Toolbar actions alter the editor's model and
 * then call its changed(), whose signal comes back here to update the tracker and the zoom label.
 * The busy flag blocks those actions during a crop, and a shared mounted flag tells the worker's
 * continuation whether this object still exists.
 */
#include "desktop_image_crop_dialog_state.h"

#include <QtCore/QTimer>

#include "app/utils/permissions/crop_image_bytes.h"
#include "app/utils/permissions/permissions.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::app::permissions {

namespace {
// Without an installed toast port the text is not shown.
void errorToast(const QString& text) {
  if (permissionPorts().toast) permissionPorts().toast(QStringLiteral("error"), text);
}
}  // namespace

DesktopImageCropDialogState::DesktopImageCropDialogState(QObject* parent) : QObject(parent) {}

// The coroutine in finishCrop holds its own reference to the flag, so it can still read it after
// this object is gone.
DesktopImageCropDialogState::~DesktopImageCropDialogState() { *mounted_ = false; }

void DesktopImageCropDialogState::setEditor(CropEditorItem* editor) {
  if (editor == editor_) return;
  disconnect(changes_);
  disconnect(wheel_);
  disconnect(ready_);
  editor_ = editor;
  // The tracker points into the editor's model, so it is replaced together with the editor.
  tracker_ = editor ? std::make_unique<CropScaleTracker>(&editor->model()) : nullptr;
  if (editor) {
    changes_ = connect(editor, &CropEditorItem::editorChanged, this, &DesktopImageCropDialogState::handleEditorChanged);
    wheel_ = connect(editor, &CropEditorItem::wheelScrolled, this, [this](QPointF delta) {
      if (!editor_ || !tracker_) return;
      handleWheelZoom(editor_->model(), tracker_->effectiveBaseScale(), delta, busy_, [this] { editor_->changed(); });
    });
    // A new image means a new 100 %.
    ready_ = connect(editor, &CropEditorItem::sourceChanged, this, [this] {
      if (tracker_) tracker_->reset();
      captureBaseScale();
    });
    captureBaseScale();
  }
  emit editorChanged();
  emit zoomChanged();
}

// After the first frame with the image laid out; until then, after the following one.
void DesktopImageCropDialogState::captureBaseScale() {
  // Tries again every 16 ms, about a frame at 60 Hz, until the layout is ready, a base scale
  // exists or the editor is gone. The timer is bound to this object and ends with it.
  QTimer::singleShot(16, this, [this] {
    if (!editor_ || !tracker_ || tracker_->baseScale) return;
    if (!tracker_->captureAfterLayout()) {
      captureBaseScale();
      return;
    }
    emit zoomChanged();
  });
}

void DesktopImageCropDialogState::handleEditorChanged() {
  // Snapping inside the tracker changes the editor again; that change needs no second pass.
  if (inHandler_ || !tracker_) return;
  inHandler_ = true;
  tracker_->handleEditorChanged();
  inHandler_ = false;
  // Only a repaint: changed() would emit editorChanged and, with the guard already cleared, lead
  // straight back here without end.
  if (editor_) editor_->update();
  emit zoomChanged();
}

QString DesktopImageCropDialogState::zoomLabel() const {
  if (!editor_ || !tracker_) return QStringLiteral("100%");
  // The qualification is needed because the member of the same name hides the free function.
  return permissions::zoomLabel(editor_->model(), tracker_->effectiveBaseScale());
}

void DesktopImageCropDialogState::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit busyChanged();
}

void DesktopImageCropDialogState::resetEditor() {
  if (busy_ || !editor_) return;
  editor_->model().reset();
  editor_->changed();
}

void DesktopImageCropDialogState::rotate() {
  if (busy_ || !editor_) return;
  editor_->model().rotateRight();
  editor_->changed();
}

void DesktopImageCropDialogState::step(double amount) {
  if (busy_ || !editor_ || !tracker_) return;
  // The callback makes the scale change visible and passes it through the tracker like any other
  // change.
  changeScale(editor_->model(), tracker_->effectiveBaseScale(), amount, [this] { editor_->changed(); });
}

void DesktopImageCropDialogState::reduce() { step(-0.2); }
void DesktopImageCropDialogState::magnify() { step(+0.2); }

void DesktopImageCropDialogState::finishCrop() {
  if (busy_) return;
  const std::optional<QRectF> rect = editor_ ? editor_->model().cropRect() : std::nullopt;
  // The bytes are empty while an image is loading or after a failed load, so confirming then ends
  // in the toast.
  if (!editor_ || !rect || editor_->bytes().isEmpty()) {
    errorToast(l10n::tr().saveFailed());
    return;
  }
  setBusy(true);
  CropJob job;
  job.bytes = editor_->bytes();
  job.cropLeft = rect->left(), job.cropTop = rect->top(), job.cropWidth = rect->width(), job.cropHeight = rect->height();
  job.needCrop = editor_->model().needCrop();
  job.flipY = false;
  job.rotateDegrees = editor_->rotationDegrees();
  if (maxWidth_ > 0) job.maxWidth = maxWidth_;
  if (maxHeight_ > 0) job.maxHeight = maxHeight_;

  // The raw self pointer may be used after the await only while *mounted is true. The job travels
  // as a parameter and lives in the coroutine's frame.
  [](DesktopImageCropDialogState* self, std::shared_ptr<bool> mounted, CropJob job) -> QCoro::Task<> {
    QByteArray bytes;
    QString error;
    try {
      QCoro::Task<QByteArray> cropping = cropImageBytesInBackground(std::move(job));
      bytes = co_await std::move(cropping);
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
    // Closed meanwhile: nothing is left to close or to clear.
    if (!error.isEmpty()) {
      errorToast(error);
      if (*mounted) self->setBusy(false);
      co_return;
    }
    // On success busy stays set, so the closing dialog accepts no second confirmation.
    if (*mounted) emit self->closed(QVariant(bytes));
  }(this, mounted_, std::move(job));
}

void DesktopImageCropDialogState::cancel() { emit closed(QVariant()); }

}  // namespace korvella::app::permissions
