/*
 * Holds the state of a crop view that can finish in two ways: confirming inside the view emits
 * closed with the bytes, while a controller awaits the bytes and the view stays open. Both build
 * their job in the same method, run it on a worker and share the busy flag, so only one crop runs
 * at a time. Editor changes pass through a scale tracker that keeps the zoom relative to a
 * captured base scale. After any wait, a shared mounted flag decides whether members may still be
 * touched.
 */
#include "desktop_image_crop_state.h"

#include <QtCore/QTimer>
#include <QtQml/QJSEngine>

#include "app/utils/permissions/permissions.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::app::permissions {

namespace {
// The prompts' toast where one is installed, else the design's own.
void errorToast(const QString& text) {
  if (permissionPorts().toast)
    permissionPorts().toast(QStringLiteral("error"), text);
  else
    design::Toast::instance()->error(text);
}
}  // namespace

DesktopImageCropState::DesktopImageCropState(QObject* parent) : QObject(parent) {}

QCoro::Task<std::optional<QByteArray>> DesktopImageCropperViewController::crop() {
  // Without a view there is nothing to crop, and the caller gets the same empty result as for a
  // failed crop.
  if (!view_) co_return std::nullopt;
  QCoro::Task<std::optional<QByteArray>> exporting = view_->exportCroppedBytes();
  co_return co_await std::move(exporting);
}

// The callback form for QML: it receives the bytes as a script value, or null when there are none.
void DesktopImageCropperViewController::crop(const QJSValue& callback) {
  [](QPointer<DesktopImageCropperViewController> self, QJSValue callback) -> QCoro::Task<> {
    QCoro::Task<std::optional<QByteArray>> cropping = self->crop();
    const std::optional<QByteArray> bytes = co_await std::move(cropping);
    // The controller can be destroyed during the wait, so it is checked before its engine is
    // looked up. A callback that is no function is ignored, though the crop has run by then.
    if (!self || !callback.isCallable()) co_return;
    QJSEngine* engine = qjsEngine(self);
    callback.call({bytes && engine ? engine->toScriptValue(*bytes) : QJSValue(QJSValue::NullValue)});
  }(this, callback);
}

// Clears the flag for pending coroutines and then leaves the controller, which would otherwise
// keep a pointer to a dead view.
DesktopImageCropState::~DesktopImageCropState() {
  *mounted_ = false;
  if (controller_) controller_->unregisterView(this);
}

void DesktopImageCropState::setController(DesktopImageCropperViewController* controller) {
  if (controller == controller_) return;
  // The old controller is left before the new one is joined, so the view is not registered with
  // two at once.
  if (controller_) controller_->unregisterView(this);
  controller_ = controller;
  if (controller) controller->registerView(this);
  emit controllerChanged();
}

// Empty when there is no editor, no crop rectangle or no loaded bytes; callers turn that into the
// save-failed toast. Limits of zero or below stay unset and so do not shrink the result.
std::optional<CropJob> DesktopImageCropState::job(int maxWidth, int maxHeight) const {
  const std::optional<QRectF> rect = editor_ ? editor_->model().cropRect() : std::nullopt;
  if (!editor_ || !rect || editor_->bytes().isEmpty()) return std::nullopt;
  CropJob job;
  // The byte array is implicitly shared, so the job does not duplicate the file's contents.
  job.bytes = editor_->bytes();
  job.cropLeft = rect->left(), job.cropTop = rect->top(), job.cropWidth = rect->width(), job.cropHeight = rect->height();
  job.needCrop = editor_->model().needCrop();
  job.flipY = false;
  job.rotateDegrees = editor_->rotationDegrees();
  if (maxWidth > 0) job.maxWidth = maxWidth;
  if (maxHeight > 0) job.maxHeight = maxHeight;
  return job;
}

QCoro::Task<std::optional<QByteArray>> DesktopImageCropState::exportCroppedBytes(int maxWidth, int maxHeight) {
  // A call during a running crop gives nothing at once, without a toast.
  if (busy_) co_return std::nullopt;
  std::optional<CropJob> crop = job(maxWidth, maxHeight);
  if (!crop) {
    errorToast(l10n::tr().saveFailed());
    co_return std::nullopt;
  }
  setBusy(true);
  // A copy in the coroutine's frame, readable even after this object has been destroyed during the
  // await.
  const std::shared_ptr<bool> mounted = mounted_;
  std::optional<QByteArray> bytes;
  QString error;
  try {
    QCoro::Task<QByteArray> cropping = cropImageBytesInBackground(std::move(*crop));
    bytes = co_await std::move(cropping);
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (!*mounted) co_return std::nullopt;  // the view is gone: the result is dropped
  if (!error.isEmpty()) errorToast(error);
  // Cleared after success as well as failure, because the view stays open and can export again.
  setBusy(false);
  co_return error.isEmpty() ? bytes : std::nullopt;
}

void DesktopImageCropState::setEditor(CropEditorItem* editor) {
  if (editor == editor_) return;
  disconnect(changes_);
  disconnect(wheel_);
  disconnect(ready_);
  editor_ = editor;
  // The tracker points into the editor's model and may not outlive a switch to another editor.
  tracker_ = editor ? std::make_unique<CropScaleTracker>(&editor->model()) : nullptr;
  if (editor) {
    changes_ = connect(editor, &CropEditorItem::editorChanged, this, &DesktopImageCropState::handleEditorChanged);
    wheel_ = connect(editor, &CropEditorItem::wheelScrolled, this, [this](QPointF delta) {
      if (!editor_ || !tracker_) return;
      // The busy flag is handed on with each wheel turn, and the callback announces the new scale.
      handleWheelZoom(editor_->model(), tracker_->effectiveBaseScale(), delta, busy_, [this] { editor_->changed(); });
    });
    // A new image means a new 100 %.
    ready_ = connect(editor, &CropEditorItem::sourceChanged, this, [this] {
      if (tracker_) tracker_->reset();
      captureBaseScale();
    });
    captureBaseScale();
  }
  // Sent for a null editor too: the label then falls back to 100%.
  emit editorChanged();
  emit zoomChanged();
}

// After the first frame with the image laid out; until then, after the following one.
void DesktopImageCropState::captureBaseScale() {
  QTimer::singleShot(16, this, [this] {
    // A base scale that is already set ends the retries, so overlapping timers from a new editor
    // and a new source do no harm.
    if (!editor_ || !tracker_ || tracker_->baseScale) return;
    // A file that failed to load never becomes ready; a new source starts again.
    if (!editor_->ready() && !editor_->loading() && !editor_->errorText().isEmpty()) return;
    if (!tracker_->captureAfterLayout()) {
      captureBaseScale();
      return;
    }
    emit zoomChanged();
  });
}

void DesktopImageCropState::handleEditorChanged() {
  // Snapping inside the tracker changes the editor again; that change needs no second pass.
  if (inHandler_ || !tracker_) return;
  inHandler_ = true;
  tracker_->handleEditorChanged();
  inHandler_ = false;
  // Repaints without emitting editorChanged, which would enter this handler again now that the
  // guard is down.
  if (editor_) editor_->update();
  emit zoomChanged();
}

QString DesktopImageCropState::zoomLabel() const {
  if (!editor_ || !tracker_) return QStringLiteral("100%");
  return permissions::zoomLabel(editor_->model(), tracker_->effectiveBaseScale());
}

void DesktopImageCropState::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit busyChanged();
}

void DesktopImageCropState::resetEditor() {
  if (busy_ || !editor_) return;
  editor_->model().reset();
  // The model does not notify by itself, so each direct change to it is followed by this call.
  editor_->changed();
}

void DesktopImageCropState::rotate() {
  if (busy_ || !editor_) return;
  editor_->model().rotateRight();
  editor_->changed();
}

void DesktopImageCropState::step(double amount) {
  // The tracker is needed here because the step is taken relative to its base scale.
  if (busy_ || !editor_ || !tracker_) return;
  changeScale(editor_->model(), tracker_->effectiveBaseScale(), amount, [this] { editor_->changed(); });
}

void DesktopImageCropState::reduce() { step(-0.2); }
void DesktopImageCropState::magnify() { step(+0.2); }

void DesktopImageCropState::finishCrop() {
  if (busy_) return;
  // The local variable hides the method of the same name, hence the explicit this. The limits come
  // from the properties here, not from a caller.
  std::optional<CropJob> job = this->job(maxWidth_, maxHeight_);
  if (!job) {
    errorToast(l10n::tr().saveFailed());
    return;
  }
  setBusy(true);
  [](DesktopImageCropState* self, std::shared_ptr<bool> mounted, CropJob job) -> QCoro::Task<> {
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
      // After a failure the view becomes usable again for another try; the toast above appears
      // even if the view has closed.
      if (*mounted) self->setBusy(false);
      co_return;
    }
    // Busy is left set on success, since the answer ends this view's work.
    if (*mounted) emit self->closed(QVariant(bytes));
  }(this, mounted_, std::move(*job));
}

void DesktopImageCropState::cancel() { emit closed(QVariant()); }

}  // namespace korvella::app::permissions
