// The raised copy of a dragged row as one picture, taken once the copy has been drawn: the copy never changes
// while it follows the pointer, and a picture drawn opaque wherever it is opaque is neither blended nor lets the
// software renderer repaint the rows under it at each move. Only its rounded corners and shadow are blended.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QSharedPointer>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>

class QQuickItemGrabResult;

namespace korvella::webpc {

// How a premultiplied picture is drawn, in its pixels: an opaque core (empty when there is none) and the blended
// rectangles around it. Together they hold every pixel that is not fully transparent, and never overlap.
struct PictureSplit {
  QRect opaque;
  QList<QRect> blended;
  bool operator==(const PictureSplit&) const = default;
};
// The core is the opaque run of the drawn part's middle column, widened column by column while every pixel of
// that run stays fully opaque.
PictureSplit splitPicture(const QImage& picture);

// Shows `source` (its child, filling it) until the picture of it is taken, then draws that picture in its place.
// The source must hold everything it draws within its bounds. Without a window or a size it stays the source.
class DragSortPicture : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  // True once the picture is drawn: the source may then go.
  Q_PROPERTY(bool taken READ taken NOTIFY takenChanged FINAL)

 public:
  explicit DragSortPicture(QQuickItem* parent = nullptr);

  QQuickItem* source() const { return source_; }
  void setSource(QQuickItem* source);
  bool taken() const { return !picture_.isNull(); }

 signals:
  void sourceChanged();
  void takenChanged();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void updatePolish() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  void take();

  QQuickItem* source_ = nullptr;
  // Waiting for the source's first frame to end, and past it.
  bool armed_ = false;
  bool framed_ = false;
  QSharedPointer<QQuickItemGrabResult> grab_;
  QImage picture_;
  PictureSplit split_;
};

}  // namespace korvella::webpc
