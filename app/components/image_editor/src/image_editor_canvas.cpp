/*
 * Draws the edited picture into a Quick item and turns mouse input into calls on the editor core.
 * Painting, hit testing and dragging share one mapping, imageToItem(), so what is drawn and what
 * is clicked agree at any zoom or turn. Drag points are held in image coordinates, while panning
 * works in item pixels. A layer drag stays local until the button is released and only then
 * reaches the core, whose rebuild signal triggers the next repaint.
 */
#include "app/components/image_editor/src/image_editor_canvas.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygonF>

#include <algorithm>
#include <vector>

#include <cmath>

namespace korvella::image_editor {

ImageEditorCanvas::ImageEditorCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
  // A Quick item accepts no mouse buttons by default. The left one edits; the other two pan.
  setAcceptedMouseButtons(Qt::LeftButton | Qt::MiddleButton | Qt::RightButton);
  setAntialiasing(true);
}

void ImageEditorCanvas::setEditorObject(QObject* editor) {
  // An object of another type casts to null, which leaves the canvas without an editor.
  auto* core = qobject_cast<EditorCore*>(editor);
  if (core == editor_) return;
  if (editor_) disconnect(editor_, nullptr, this, nullptr);
  editor_ = core;
  if (editor_) connect(editor_, &EditorCore::rebuild, this, [this] { update(); });
  emit editorChanged();
  update();
}

QTransform ImageEditorCanvas::imageToItem() const {
  // Without a picture the mapping is the identity, which also keeps the divisions below away from
  // a zero size.
  if (!editor_ || editor_->image().isNull()) return {};
  // An applied crop shows only what it keeps, turned; the open crop sub-editor shows the whole picture.
  const EditorState& state = editor_->cropOpen() ? editor_->cropState() : editor_->current();
  const QRectF region = editor_->cropOpen() ? QRectF(editor_->image().rect())
                                            : QRectF(cropRect(editor_->image().size(), state.cropRatio));
  const int turns = state.quarterTurns % 4;
  // An odd number of quarter turns swaps the sides: a 400 x 200 region needs 200 x 400 on screen.
  const QSizeF shown = turns % 2 ? region.size().transposed() : region.size();
  // The smaller ratio makes both sides fit, and 1.0 stops small pictures from being enlarged. A
  // 4000 x 3000 region in an 800 x 600 item gives 0.2.
  const double fit = std::min({width() / shown.width(), height() / shown.height(), 1.0});
  QTransform base;
  // Each call acts on points before the ones above it: the region's centre goes to the origin, is
  // turned, scaled, then put in the item's middle. The negative angle turns counterclockwise, as y
  // points down.
  base.translate(width() / 2, height() / 2);
  base.scale(fit, fit);
  base.rotate(-90.0 * turns);
  base.translate(-region.center().x(), -region.center().y());
  // The viewer's transform comes last, so its offsets are in item pixels.
  return base * editor_->viewTransform();
}

QPointF ImageEditorCanvas::toImage(QPointF p) const { return imageToItem().inverted().map(p); }

void ImageEditorCanvas::paint(QPainter* painter) {
  if (!editor_ || editor_->image().isNull()) return;
  EditorState shown = editor_->cropOpen() ? editor_->cropState() : editor_->current();
  if (editor_->paintOpen()) {
    // Strokes past the pointer have been undone inside the paint sub-editor and must not show.
    // They go into a copy, so the core's state stays untouched.
    for (int i = 0; i < editor_->paintPointer(); ++i) shown.layers.push_back(editor_->strokes()[i]);
    if (editor_->liveStroke()) shown.layers.push_back(*editor_->liveStroke());
  }
  const QRectF kept = cropRect(editor_->image().size(), shown.cropRatio);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->setTransform(imageToItem());
  // The clip is set after the transform and so is in image coordinates; it hides layer parts that
  // reach past the crop.
  if (!editor_->cropOpen()) painter->setClipRect(kept);
  painter->drawImage(QPointF(), editor_->image());
  drawLayers(*painter, editor_->image(), shown.layers);
  if (editor_->cropOpen() && shown.cropRatio > 0) {
    // What the crop leaves out lies dimmed around a frame of what it keeps.
    QPainterPath outside;
    // The path's default odd-even fill leaves a hole where the two rectangles overlap, so just the
    // part outside the crop is dimmed.
    outside.addRect(QRectF(editor_->image().rect()));
    outside.addRect(kept);
    painter->fillPath(outside, QColor(0, 0, 0, 150));
    painter->setPen(QPen(Qt::white, 2 / std::max(0.01, std::hypot(imageToItem().m11(), imageToItem().m12()))));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(kept);
  }
  if (dragging_) {
    for (Layer& l : shown.layers)
      if (l.id == *dragging_) previewDrag(l);
  }
  if (const int id = editor_->selectedLayer(); id != 0 && !editor_->subEditorOpen()) {
    const auto selected = std::find_if(shown.layers.cbegin(), shown.layers.cend(), [&](const Layer& l) { return l.id == id; });
    if (selected == shown.layers.cend()) return;
    // Drawn in item units so the frame and buttons keep their size at every zoom.
    painter->resetTransform();
    // The frame and its buttons may lie outside the crop and must still be visible.
    painter->setClipping(false);
    // Layer coordinates go to the image first, then to the item; the order of the factors matters.
    const QTransform toItem = layerTransform(*selected) * imageToItem();
    painter->setPen(QPen(frameColor_, 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolygon(toItem.map(QPolygonF(layerFrame(*selected))));
    QFont icons(QStringLiteral("icons"));
    icons.setPixelSize(16);
    painter->setFont(icons);
    std::vector<std::pair<QPointF, char32_t>> buttons{{corner(Corner::remove), 0xF1F2}, {corner(Corner::turn), 0xF1CB}};
    if (selected->kind == Layer::Kind::text) buttons.emplace_back(corner(Corner::edit), 0xF177);
    for (const auto& [at, glyph] : buttons) {
      const QRectF button(at - QPointF(kButtonRadius, kButtonRadius), QSizeF(2 * kButtonRadius, 2 * kButtonRadius));
      painter->setPen(Qt::NoPen);
      painter->setBrush(buttonColor_);
      painter->drawEllipse(button);
      painter->setPen(buttonIconColor_);
      painter->drawText(button, Qt::AlignCenter, QString::fromUcs4(&glyph, 1));
    }
  }
}

QPointF ImageEditorCanvas::corner(Corner which) const {
  if (!editor_) return {};
  std::optional<Layer> l = editor_->layer(editor_->selectedLayer());
  if (!l || (which == Corner::edit && l->kind != Layer::Kind::text)) return {};
  // While the layer is dragged its buttons follow the preview, made on a local copy.
  if (dragging_ && *dragging_ == l->id) previewDrag(*l);
  const QRectF frame = layerFrame(*l);
  const QPointF at = which == Corner::remove ? frame.topLeft() : which == Corner::turn ? frame.bottomRight()
                                                                                         : frame.topRight();
  return (layerTransform(*l) * imageToItem()).map(at);
}

void ImageEditorCanvas::previewDrag(Layer& l) const {
  if (grip_ == Grip::move) applyMove(l, dragTo_ - dragFrom_);
  else applyTurn(l, turnAbout(l.offset, dragFrom_, dragTo_));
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
  dragFrom_ = dragTo_ = at;
  if (editor_->selectedLayer() != 0) {
    // The reach is 4 pixels more than the drawn radius, 18 in all, measured in item units so it is
    // the same at every zoom.
    const auto near = [&](QPointF button) { return QLineF(button, e->position()).length() <= kButtonRadius + 4; };
    if (near(corner(Corner::remove))) {
      editor_->removeLayer(editor_->selectedLayer());
      return;
    }
    // The null point stands for "no edit button"; without this test a press near the item's origin
    // would open the text editor.
    if (const QPointF edit = corner(Corner::edit); !edit.isNull() && near(edit)) {
      editor_->openText(editor_->selectedLayer());
      return;
    }
    if (near(corner(Corner::turn))) {
      dragging_ = editor_->selectedLayer();
      grip_ = Grip::turn;
      return;
    }
  }
  // Layers are tried after the buttons, since the buttons sit on the frame's corners and may
  // overlap a layer. A miss clears both selection and drag.
  const std::optional<int> hit = editor_->layerAt(at);
  editor_->selectLayer(hit.value_or(0));
  dragging_ = hit;
  grip_ = Grip::move;
}

void ImageEditorCanvas::mouseMoveEvent(QMouseEvent* e) {
  if (!editor_) return;
  if (panFrom_) {
    const QPointF delta = e->position() - *panFrom_;
    // Each move adds just the distance since the last one, so the start point has to advance too.
    panFrom_ = e->position();
    QTransform t = editor_->viewTransform();
    editor_->setViewTransform(t * QTransform::fromTranslate(delta.x(), delta.y()));
    return;
  }
  if (editor_->paintOpen()) {
    editor_->extendStroke(toImage(e->position()));
    return;
  }
  if (dragging_) {
    dragTo_ = toImage(e->position());
    update();
  }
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
    const int id = *dragging_;
    dragTo_ = toImage(e->position());
    // Cleared before the core is changed: corner() adds the pending drag while this is set, and
    // would count it twice on a layer already moved.
    dragging_.reset();
    // One move or turn is one step, however long the drag.
    if (grip_ == Grip::turn) {
      if (const std::optional<Layer> l = editor_->layer(id)) {
        const LayerTurn turn = turnAbout(l->offset, dragFrom_, dragTo_);
        editor_->transformLayer(id, turn.factor, turn.degrees);
      }
    } else if (dragTo_ != dragFrom_) {
      // Both points are image coordinates, so the layer moves by the same picture distance at any
      // zoom. A plain click has no distance and adds no step.
      editor_->moveLayer(id, dragTo_ - dragFrom_);
    }
    update();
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
  // Moving the cursor to the origin, scaling and moving back keeps the point under it still. With
  // the cursor at x = 100 and factor 1.1, 100 stays 100 and 110 becomes 111.
  editor_->setViewTransform(t * QTransform::fromTranslate(-at.x(), -at.y()) * QTransform::fromScale(factor, factor) *
                            QTransform::fromTranslate(at.x(), at.y()));
}

}  // namespace korvella::image_editor
