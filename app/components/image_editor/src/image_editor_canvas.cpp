#include "app/components/image_editor/src/image_editor_canvas.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace korvella::image_editor {

ImageEditorCanvas::ImageEditorCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton | Qt::RightButton);
  setAntialiasing(true);
}

void ImageEditorCanvas::setEditorObject(QObject* editor) {
  auto* core = qobject_cast<EditorCore*>(editor);
  if (core == editor_) return;
  if (editor_) disconnect(editor_, nullptr, this, nullptr);
  editor_ = core;
  if (editor_) connect(editor_, &EditorCore::rebuild, this, [this] { update(); });
  emit editorChanged();
  update();
}

QTransform ImageEditorCanvas::imageToItem() const {
  if (!editor_ || editor_->image().isNull()) return {};
  // An applied crop shows only what it keeps, turned; the open crop sub-editor shows the whole picture.
  const EditorState& state = editor_->cropOpen() ? editor_->cropState() : editor_->current();
  const QRectF region = editor_->cropOpen() ? QRectF(editor_->image().rect())
                                            : QRectF(cropRect(editor_->image().size(), state.cropRatio));
  const int turns = state.quarterTurns % 4;
  const QSizeF shown = turns % 2 ? region.size().transposed() : region.size();
  const double fit = std::min({width() / shown.width(), height() / shown.height(), 1.0});
  QTransform base;
  base.translate(width() / 2, height() / 2);
  base.scale(fit, fit);
  base.rotate(-90.0 * turns);
  base.translate(-region.center().x(), -region.center().y());
  return base * editor_->viewTransform();
}

QPointF ImageEditorCanvas::toImage(QPointF p) const { return imageToItem().inverted().map(p); }

void ImageEditorCanvas::paint(QPainter* painter) {
  if (!editor_ || editor_->image().isNull()) return;
  EditorState shown = editor_->cropOpen() ? editor_->cropState() : editor_->current();
  if (editor_->paintOpen()) {
    for (int i = 0; i < editor_->paintPointer(); ++i) shown.layers.push_back(editor_->strokes()[i]);
    if (editor_->liveStroke()) shown.layers.push_back(*editor_->liveStroke());
  }
  const QRectF kept = cropRect(editor_->image().size(), shown.cropRatio);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setTransform(imageToItem());
  if (!editor_->cropOpen()) painter->setClipRect(kept);
  painter->drawImage(QPointF(), editor_->image());
  drawLayers(*painter, editor_->image(), shown.layers);
  if (editor_->cropOpen() && shown.cropRatio > 0) {
    // What the crop leaves out lies dimmed around a frame of what it keeps.
    QPainterPath outside;
    outside.addRect(QRectF(editor_->image().rect()));
    outside.addRect(kept);
    painter->fillPath(outside, QColor(0, 0, 0, 150));
    painter->setPen(QPen(Qt::white, 2 / std::max(0.01, std::hypot(imageToItem().m11(), imageToItem().m12()))));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(kept);
  }
  if (const std::optional<Layer> selected = editor_->layer(editor_->selectedLayer())) {
    painter->setPen(QPen(QColor(0xFF5865F2), 1.5 / std::max(0.01, imageToItem().m11())));
    painter->setBrush(Qt::NoBrush);
    const double half =
        (selected->kind == Layer::Kind::sticker ? kStickerSize : kTextBaseSize * selected->fontScale * 2) *
        selected->scale / 2;
    painter->drawRect(QRectF(selected->offset - QPointF(half * 2, half), QSizeF(half * 4, half * 2)));
  }
}

void ImageEditorCanvas::mousePressEvent(QMouseEvent* e) {
  if (!editor_) return;
  if (e->button() != Qt::LeftButton) {
    panFrom_ = e->position();
    return;
  }
  const QPointF at = toImage(e->position());
  if (editor_->paintOpen()) {
    editor_->beginStroke(at);
    return;
  }
  if (editor_->subEditorOpen()) return;
  const std::optional<int> hit = editor_->layerAt(at);
  editor_->selectLayer(hit.value_or(0));
  dragging_ = hit;
  dragFrom_ = at;
}

void ImageEditorCanvas::mouseMoveEvent(QMouseEvent* e) {
  if (!editor_) return;
  if (panFrom_) {
    const QPointF delta = e->position() - *panFrom_;
    panFrom_ = e->position();
    QTransform t = editor_->viewTransform();
    editor_->setViewTransform(t * QTransform::fromTranslate(delta.x(), delta.y()));
    return;
  }
  if (editor_->paintOpen()) editor_->extendStroke(toImage(e->position()));
}

void ImageEditorCanvas::mouseReleaseEvent(QMouseEvent* e) {
  if (!editor_) return;
  panFrom_.reset();
  if (editor_->paintOpen()) {
    editor_->extendStroke(toImage(e->position()));
    editor_->endStroke();
    return;
  }
  if (dragging_) {
    const QPointF delta = toImage(e->position()) - dragFrom_;
    // One move is one step, however long the drag.
    if (!delta.isNull()) editor_->moveLayer(*dragging_, delta);
    dragging_.reset();
  }
}

void ImageEditorCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!editor_ || editor_->subEditorOpen()) return;
  if (const std::optional<int> hit = editor_->layerAt(toImage(e->position()))) {
    const std::optional<Layer> layer = editor_->layer(*hit);
    if (layer && layer->kind == Layer::Kind::text) editor_->openText(*hit);
  }
}

void ImageEditorCanvas::wheelEvent(QWheelEvent* e) {
  if (!editor_ || !enableZoom_) return;
  const double factor = e->angleDelta().y() > 0 ? 1.1 : 1 / 1.1;
  const QPointF at = e->position();
  QTransform t = editor_->viewTransform();
  editor_->setViewTransform(t * QTransform::fromTranslate(-at.x(), -at.y()) * QTransform::fromScale(factor, factor) *
                            QTransform::fromTranslate(at.x(), at.y()));
}

}  // namespace korvella::image_editor
