/*
 * Loads the picked image on a pool thread, paints it under the crop frame, and turns drags and
 * wheel turns into calls on the geometry model. Two forms of the image are kept: the untouched
 * file bytes for cropping and a reduced preview for painting. Every handler that alters the model
 * ends in changed(), which repaints and emits editorChanged; code that alters the model from
 * outside has to call it as well.
 */
#include "crop_editor_item.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPointingDevice>

namespace korvella::app::permissions {

CropEditorItem::CropEditorItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton);
  setAntialiasing(true);
  // The watcher belongs to the item, so loaded() runs on the item's thread and not on the pool's.
  connect(&watcher_, &QFutureWatcher<Loaded>::finished, this, &CropEditorItem::loaded);
  // Colour and thickness are written straight to their members without a setter, so the repaint
  // hangs on their signal.
  connect(this, &CropEditorItem::styleChanged, this, [this] { update(); });
}

void CropEditorItem::setSource(const QString& path) {
  if (path == source_) return;
  source_ = path;
  emit sourceChanged();
  // The old image is dropped before the new one arrives, so bytes() is empty while loading and the
  // former file cannot be cropped by mistake.
  bytes_.clear();
  preview_ = {};
  error_.clear();
  model_.setImageSize({});
  // Decoding a photo takes long enough to freeze the window.
  watcher_.setFuture(QtConcurrent::run([path]() -> Loaded {
    try {
      PickedFileImageSource::Loaded l = PickedFileImageSource(PickedFile{path, path.section('/', -1), {}}).load();
      const QSize size = l.image.size();
      // A 4000x3000 photo gets a 2048x1536 preview, while `size` keeps 4000x3000 for the model.
      QImage preview = size.width() > 2048 || size.height() > 2048
                           ? l.image.scaled(2048, 2048, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : l.image;
      return {std::move(l.bytes), std::move(preview), size, {}};
    } catch (const std::exception& e) {
      return {{}, {}, {}, QString::fromUtf8(e.what())};
    }
  }));
  // Comes after setFuture because loading() asks the watcher.
  emit loadingChanged();
  changed();
}

void CropEditorItem::loaded() {
  Loaded l = watcher_.result();
  bytes_ = std::move(l.bytes);
  preview_ = std::move(l.preview);
  error_ = l.error;
  model_.setImageSize(QSizeF(l.size));
  emit loadingChanged();
  changed();
}

void CropEditorItem::setAspectRatio(qreal ratio) {
  if (qFuzzyCompare(ratio, aspectRatio_)) return;
  aspectRatio_ = ratio;
  // Zero or a negative ratio frees the frame.
  model_.setAspectRatio(ratio > 0 ? std::optional<double>(ratio) : std::nullopt);
  emit aspectRatioChanged();
  changed();
}

void CropEditorItem::changed() {
  update();
  emit editorChanged();
}

void CropEditorItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() == oldGeometry.size()) return;
  model_.setViewport(newGeometry.size());
  changed();
}

void CropEditorItem::setPointerDown(bool down) {
  if (down == pointerDown_) return;
  pointerDown_ = down;
  emit pointerDownChanged();
  update();
}

void CropEditorItem::mousePressEvent(QMouseEvent* event) {
  lastPointer_ = event->position();
  setPointerDown(true);
  event->accept();
}

void CropEditorItem::mouseMoveEvent(QMouseEvent* event) {
  // Pans by the distance since the last event, so the stored position must move along each time.
  model_.pan(event->position() - lastPointer_);
  lastPointer_ = event->position();
  changed();
}

void CropEditorItem::mouseReleaseEvent(QMouseEvent*) {
  setPointerDown(false);
  // A drag pans many times but saves the state once, at its end.
  model_.saveState();
  changed();
}

void CropEditorItem::scrollWheel(QPointF pixelDelta, QPointF at) {
  // The editor's own zoom runs first (the cropper undoes it); reversed: towards the user zooms in.
  model_.setFocalPoint(at);
  model_.ownWheelZoom(pixelDelta.y());
  // Directly connected listeners apply their own zoom inside this signal, before changed()
  // announces the result.
  emit wheelScrolled(pixelDelta);
  changed();
}

void CropEditorItem::wheelEvent(QWheelEvent* event) {
  // Qt counts a turn away from the user as positive.
  const QPointF delta = -QPointF(event->angleDelta());
  // Only a mouse takes the wheelScrolled route; touchpads and other devices keep the editor's own
  // zoom and save it at once.
  if (event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::Mouse) {
    scrollWheel(delta, event->position());
  } else {
    model_.setFocalPoint(event->position());
    model_.ownWheelZoom(delta.y());
    model_.saveState();
    changed();
  }
  event->accept();
}

void CropEditorItem::paint(QPainter* painter) {
  if (!model_.ready() || preview_.isNull()) return;
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setRenderHint(QPainter::Antialiasing);
  // The canvas is rounded by 8; an item clip would only cut the square bounds.
  QPainterPath rounded;
  rounded.addRoundedRect(boundingRect(), 8, 8);
  painter->setClipPath(rounded);
  const QRectF image = model_.imageRect();
  painter->save();
  painter->translate(image.center());
  painter->rotate(model_.quarterTurns() * 90.0);
  // The image rectangle is the box as seen after turning. For an odd quarter turn the sides are
  // swapped back before drawing: a 300x400 box is filled by drawing 400x300 under a rotation of 90
  // degrees.
  const QSizeF drawn = model_.quarterTurns() % 2 ? image.size().transposed() : image.size();
  painter->drawImage(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), preview_);
  painter->restore();

  const QRectF frame = model_.frameRect();
  QPainterPath outside;
  outside.addRect(boundingRect());
  QPainterPath inside;
  inside.addRect(frame);
  // The mask covers everything but the frame and lightens while the pointer is down.
  painter->fillPath(outside.subtracted(inside), QColor(0, 0, 0, int(255 * (pointerDown_ ? 0.45 : 0.65))));

  painter->setPen(QPen(frameColor_, frameThickness_));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(frame);
  // Corner handles: 30 long, 5 thick, white.
  const qreal len = 30, thick = 5;
  painter->setPen(Qt::NoPen);
  painter->setBrush(Qt::white);
  for (const QPointF& c : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
    // The signs make the handles grow inward from each corner. At a right edge of x = 200 the
    // width is -30, which normalized() turns into the span 170 to 200.
    const qreal sx = c.x() == frame.left() ? 1 : -1, sy = c.y() == frame.top() ? 1 : -1;
    painter->drawRect(QRectF(c, QSizeF(sx * len, sy * thick)).normalized());
    painter->drawRect(QRectF(c, QSizeF(sx * thick, sy * len)).normalized());
  }
}

}  // namespace korvella::app::permissions
