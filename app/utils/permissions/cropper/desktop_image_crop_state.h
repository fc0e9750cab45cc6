// The state of the crop dialog and of the embedded cropper: the zoom rules over the editor, the busy flag,
// and cropping on a worker. The dialog closes with the JPEG bytes, or nothing when cancelled; the embedded
// cropper answers its controller.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

#include <QtQml/QJSValue>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/utils/permissions/crop_editor.h"
#include "app/utils/permissions/crop_image_bytes.h"
#include "crop_editor_item.h"

namespace korvella::app::permissions {

class DesktopImageCropState;

// What a screen holding an embedded cropper asks for the bytes through.
class DesktopImageCropperViewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
 public:
  using QObject::QObject;
  // The registered view's export; none without a view.
  QCoro::Task<std::optional<QByteArray>> crop();
  // The same for a screen: the callback gets the bytes, or null.
  Q_INVOKABLE void crop(const QJSValue& callback);

  DesktopImageCropState* view() const { return view_; }
  void registerView(DesktopImageCropState* view) { view_ = view; }
  // Only the registered view goes; a later one has taken its place otherwise.
  void unregisterView(DesktopImageCropState* view) {
    if (view_ == view) view_ = nullptr;
  }

 private:
  QPointer<DesktopImageCropState> view_;
};

class DesktopImageCropState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::app::permissions::CropEditorItem* editor READ editor WRITE setEditor NOTIFY editorChanged FINAL)
  // 0: no limit.
  Q_PROPERTY(int maxWidth MEMBER maxWidth_ NOTIFY limitsChanged FINAL)
  Q_PROPERTY(int maxHeight MEMBER maxHeight_ NOTIFY limitsChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  Q_PROPERTY(QString zoomLabel READ zoomLabel NOTIFY zoomChanged FINAL)
  Q_PROPERTY(qreal baseScale READ baseScale NOTIFY zoomChanged FINAL)
  // Set for the embedded cropper: the state registers itself there.
  Q_PROPERTY(korvella::app::permissions::DesktopImageCropperViewController* controller READ controller WRITE
                 setController NOTIFY controllerChanged FINAL)

 public:
  explicit DesktopImageCropState(QObject* parent = nullptr);
  ~DesktopImageCropState() override;

  CropEditorItem* editor() const { return editor_; }
  void setEditor(CropEditorItem* editor);
  bool busy() const { return busy_; }
  QString zoomLabel() const;
  qreal baseScale() const { return tracker_ ? tracker_->effectiveBaseScale() : 1.0; }

  // The toolbar; none acts while busy.
  Q_INVOKABLE void resetEditor();
  Q_INVOKABLE void rotate();
  Q_INVOKABLE void reduce();
  Q_INVOKABLE void magnify();
  // Confirm: crops on a worker and closes with the bytes; an error toast keeps the dialog open.
  Q_INVOKABLE void finishCrop();
  Q_INVOKABLE void cancel();
  // The embedded cropper's export: none while busy, without an image or on a failure (its toast shown).
  QCoro::Task<std::optional<QByteArray>> exportCroppedBytes(int maxWidth = 400, int maxHeight = 400);

  DesktopImageCropperViewController* controller() const { return controller_; }
  void setController(DesktopImageCropperViewController* controller);

 signals:
  void editorChanged();
  void limitsChanged();
  void busyChanged();
  void zoomChanged();
  void controllerChanged();
  // A QByteArray, or null when cancelled.
  void closed(const QVariant& result);

 private:
  void handleEditorChanged();
  void captureBaseScale();
  void setBusy(bool busy);
  void step(double amount);
  std::optional<CropJob> job(int maxWidth, int maxHeight) const;

  QPointer<CropEditorItem> editor_;
  QPointer<DesktopImageCropperViewController> controller_;
  std::unique_ptr<CropScaleTracker> tracker_;
  QMetaObject::Connection changes_, wheel_, ready_;
  int maxWidth_ = 0, maxHeight_ = 0;
  bool busy_ = false;
  bool inHandler_ = false;
  std::shared_ptr<bool> mounted_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::permissions
