// The state of the crop dialog: the zoom rules over its editor, the busy flag, and finishing on a worker.
// The result is the JPEG bytes, or nothing when cancelled.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

#include <memory>

#include "app/utils/permissions/crop_editor.h"
#include "crop_editor_item.h"

namespace korvella::app::permissions {

class DesktopImageCropDialogState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::app::permissions::CropEditorItem* editor READ editor WRITE setEditor NOTIFY editorChanged FINAL)
  // 0: no limit.
  Q_PROPERTY(int maxWidth MEMBER maxWidth_ NOTIFY limitsChanged FINAL)
  Q_PROPERTY(int maxHeight MEMBER maxHeight_ NOTIFY limitsChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  Q_PROPERTY(QString zoomLabel READ zoomLabel NOTIFY zoomChanged FINAL)
  Q_PROPERTY(qreal baseScale READ baseScale NOTIFY zoomChanged FINAL)

 public:
  explicit DesktopImageCropDialogState(QObject* parent = nullptr);
  ~DesktopImageCropDialogState() override;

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

 signals:
  void editorChanged();
  void limitsChanged();
  void busyChanged();
  void zoomChanged();
  // A QByteArray, or null when cancelled.
  void closed(const QVariant& result);

 private:
  void handleEditorChanged();
  void captureBaseScale();
  void setBusy(bool busy);
  void step(double amount);

  QPointer<CropEditorItem> editor_;
  std::unique_ptr<CropScaleTracker> tracker_;
  QMetaObject::Connection changes_, wheel_, ready_;
  int maxWidth_ = 0, maxHeight_ = 0;
  bool busy_ = false;
  bool inHandler_ = false;
  std::shared_ptr<bool> mounted_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::permissions
