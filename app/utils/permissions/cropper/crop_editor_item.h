// The cropper's image editor on screen: the picked image fitted into the canvas, the crop frame with its
// corners and mask, panning by dragging and the editor's own wheel zoom. The geometry is CropEditorModel's.
#pragma once

#include <QtCore/QFutureWatcher>
#include <QtGui/QImage>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include "app/utils/permissions/crop_editor.h"
#include "app/utils/permissions/picked_file_image_source.h"

namespace korvella::app::permissions {

class CropEditorItem : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // The picked file's path.
  Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  // Width over height of the frame; 0: free.
  Q_PROPERTY(qreal aspectRatio READ aspectRatio WRITE setAspectRatio NOTIFY aspectRatioChanged FINAL)
  Q_PROPERTY(QColor frameColor MEMBER frameColor_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(qreal frameThickness MEMBER frameThickness_ NOTIFY styleChanged FINAL)
  Q_PROPERTY(bool ready READ ready NOTIFY editorChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY loadingChanged FINAL)
  Q_PROPERTY(bool pointerDown READ pointerDown NOTIFY pointerDownChanged FINAL)
  Q_PROPERTY(qreal totalScale READ totalScale NOTIFY editorChanged FINAL)
  Q_PROPERTY(QRectF frameRect READ frameRect NOTIFY editorChanged FINAL)
  Q_PROPERTY(int rotationDegrees READ rotationDegrees NOTIFY editorChanged FINAL)

 public:
  explicit CropEditorItem(QQuickItem* parent = nullptr);

  QString source() const { return source_; }
  void setSource(const QString& path);
  qreal aspectRatio() const { return aspectRatio_; }
  void setAspectRatio(qreal ratio);
  bool ready() const { return model_.ready(); }
  bool loading() const { return watcher_.isRunning(); }
  QString errorText() const { return error_; }
  bool pointerDown() const { return pointerDown_; }
  qreal totalScale() const { return model_.totalScale(); }
  QRectF frameRect() const { return model_.frameRect(); }
  // The rotation in degrees, truncated toward zero.
  int rotationDegrees() const { return int(model_.rotationRadians() * 57.29577951308232); }

  CropEditorModel& model() { return model_; }
  // The file's bytes as read: what is cropped.
  const QByteArray& bytes() const { return bytes_; }
  // After the model was changed from outside: redraw and tell the watchers.
  Q_INVOKABLE void changed();
  // A wheel turn as the pointer reports it (positive y: towards the user), for tests and the canvas.
  Q_INVOKABLE void scrollWheel(QPointF pixelDelta, QPointF at);

  void paint(QPainter* painter) override;

 signals:
  void sourceChanged();
  void aspectRatioChanged();
  void styleChanged();
  void editorChanged();
  void loadingChanged();
  void pointerDownChanged();
  // After the editor's own wheel handling; positive y: towards the user.
  void wheelScrolled(QPointF delta);

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct Loaded {
    QByteArray bytes;
    QImage preview;  // at most 2048 on its longer side: painting a whole photo every frame is slow
    QSize size;
    QString error;
  };
  void loaded();
  void setPointerDown(bool down);

  QString source_;
  qreal aspectRatio_ = 0;
  QColor frameColor_ = Qt::white;
  qreal frameThickness_ = 0.6;
  CropEditorModel model_;
  QByteArray bytes_;
  QImage preview_;
  QString error_;
  bool pointerDown_ = false;
  QPointF lastPointer_;
  QFutureWatcher<Loaded> watcher_;
};

}  // namespace korvella::app::permissions
