/*
 * Keeps the edited picture as a list of whole EditorState values with a pointer to the current
 * one, and draws the result from the untouched source image when asked. Sub-editors work on their
 * own strokes, text or crop history, and only their done methods copy the outcome into the main
 * history. One sub-editor is open at a time, guarded by open_. Ordinary changes copy current(),
 * alter the copy and hand it to push, while the two reset steps append directly. Finishing renders
 * a snapshot on a worker thread and reports back by signal.
 */
#include "app/components/image_editor/src/editor_core.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QBuffer>
#include <QtCore/QFutureWatcher>
#include <QtCore/QLineF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace korvella::image_editor {

// 1.21 becomes 1.3 while 1.2 stays 1.2; the tiny subtraction keeps rounding noise from lifting an
// exact tenth to the next one.
double roundScaleUp(double scale) { return std::ceil(scale * 10 - 1e-9) / 10; }

namespace {

// Drops the redo tail and appends the state, which becomes the current one.
void appendStep(QVector<EditorState>& history, int& pointer, EditorState next) {
  // With five states and the pointer at 2, three states stay, the new one becomes the fourth and
  // the pointer moves to 3.
  history.resize(pointer + 1);
  history.push_back(std::move(next));
  pointer = int(history.size()) - 1;
}

QPainterPath strokePath(const QVector<QPointF>& points) {
  QPainterPath path;
  if (points.isEmpty()) return path;
  path.moveTo(points.front());
  for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  // A tap leaves a single point; the tiny segment gives the round cap something to draw, so it
  // shows as a dot.
  if (points.size() == 1) path.lineTo(points.front() + QPointF(0.01, 0));
  return path;
}

// Shrinks to one pixel per 24 and enlarges again without smoothing: 240 x 120 passes through 10 x
// 5 and comes back as flat blocks. The minimum of 1 keeps small pictures from shrinking to
// nothing.
QImage pixelated(const QImage& image) {
  const QSize small(std::max(1, image.width() / 24), std::max(1, image.height() / 24));
  return image.scaled(small, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void drawPaint(QPainter& p, const Layer& l, const QImage& mosaic) {
  if (l.points.isEmpty()) return;
  QPen pen(l.color, l.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QPointF a = l.points.front(), b = l.points.back();
  switch (l.mode) {
    case PaintMode::freeStyle:
      p.drawPath(strokePath(l.points));
      break;
    case PaintMode::line:
      p.drawLine(a, b);
      break;
    case PaintMode::arrow: {
      p.drawLine(a, b);
      // Runs from the tip back to the start, so both head lines begin at the tip and lean 30
      // degrees to either side of the shaft.
      const QLineF shaft(b, a);
      // The head grows with the pen but never falls below 12: a width of 8 gives 24.
      const double head = std::max(12.0, l.width * 3);
      for (double turn : {30.0, -30.0}) {
        QLineF side = shaft;
        side.setLength(head);
        side.setAngle(shaft.angle() + turn);
        p.drawLine(side);
      }
      break;
    }
    case PaintMode::rect:
      p.drawRect(QRectF(a, b).normalized());
      break;
    case PaintMode::circle:
      p.drawEllipse(QRectF(a, b).normalized());
      break;
    case PaintMode::blur: {
      QPainterPathStroker stroker;
      stroker.setWidth(std::max(l.width * 3, 12.0));
      stroker.setCapStyle(Qt::RoundCap);
      stroker.setJoinStyle(Qt::RoundJoin);
      p.save();
      // The widened stroke becomes a clip through which the mosaic shows, drawn at the origin so
      // that it lines up with the source. The surrounding save and restore keep the clip from
      // cutting off later layers.
      p.setClipPath(stroker.createStroke(strokePath(l.points)));
      p.drawImage(0, 0, mosaic);
      p.restore();
      break;
    }
    case PaintMode::moveAndZoom:
      break;
  }
}

// Only fontScale enters the font size, so 1.5 gives 36 pixels; the layer's own scale comes in
// through layerTransform. The size is held at 1 or more because Qt rejects a pixel size of zero.
QFont textFont(const Layer& l) {
  QFont font;
  font.setPixelSize(std::max(1, int(std::lround(kTextBaseSize * l.fontScale))));
  return font;
}

void drawPlaced(QPainter& p, const Layer& l) {
  p.save();
  // Combines with the painter's present transform instead of replacing it, so layers also land
  // correctly on a painter that is already scaled or moved.
  p.setTransform(layerTransform(l), true);
  const QRectF box = layerFrame(l);
  if (l.kind == Layer::Kind::text) {
    p.setFont(textFont(l));
    // A fully transparent background draws no box at all, which is how new texts start out.
    if (l.background.alpha() > 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(l.background);
      p.drawRoundedRect(box, 6, 6);
    }
    p.setPen(l.textColor);
    p.drawText(box, Qt::AlignCenter, l.text);
  } else {
    p.drawImage(box, QImage(l.asset));
  }
  p.restore();
}

}  // namespace

QRectF layerFrame(const Layer& l) {
  if (l.kind != Layer::Kind::text) return QRectF(-kStickerSize / 2, -kStickerSize / 2, kStickerSize, kStickerSize);
  const QRectF box =
      QFontMetricsF(textFont(l)).boundingRect(QRectF(), Qt::AlignCenter, l.text).adjusted(-8, -4, 8, 4);
  // Centring on the origin makes rotation and scale act about the layer's middle and lets offset
  // name its centre.
  return box.translated(-box.center());
}

// Qt applies the last call first: a point is scaled, then rotated, then moved. With scale 2,
// rotation 90 and offset (100, 100), the point (50, 0) ends at (100, 200).
QTransform layerTransform(const Layer& l) {
  QTransform t;
  t.translate(l.offset.x(), l.offset.y());
  t.rotate(l.rotation);
  t.scale(l.scale, l.scale);
  return t;
}

LayerTurn turnAbout(QPointF centre, QPointF from, QPointF to) {
  const QLineF before(centre, from), after(centre, to);
  // Closer than one unit to the centre the angle and the ratio mean little, and a zero length
  // would divide by zero; the default result changes nothing.
  if (before.length() < 1 || after.length() < 1) return {};
  // QLineF counts angles counter-clockwise on a y-down plane; the layer's rotation turns clockwise.
  double degrees = before.angle() - after.angle();
  // Takes the short way round: going from 10 to 350 degrees gives -340, which becomes a clockwise
  // turn of 20.
  if (degrees > 180) degrees -= 360;
  if (degrees < -180) degrees += 360;
  return {after.length() / before.length(), degrees};
}

void applyMove(Layer& l, QPointF delta) { l.offset += delta; }

void applyTurn(Layer& l, LayerTurn turn) {
  // The limits hold for the accumulated scale, not for the single factor.
  l.scale = std::clamp(l.scale * turn.factor, 0.1, 20.0);
  l.rotation += turn.degrees;
}

// Takes the full width first and falls back to the full height when that is too tall. A 1000 x 800
// picture at ratio 1 would need a height of 1000, so it keeps 800 x 800 starting at x = 100.
QRect cropRect(QSize size, double ratio) {
  if (ratio <= 0) return QRect(QPoint(), size);
  int w = size.width(), h = int(std::lround(w / ratio));
  if (h > size.height()) {
    h = size.height();
    w = int(std::lround(h * ratio));
  }
  return QRect((size.width() - w) / 2, (size.height() - h) / 2, std::max(1, w), std::max(1, h));
}

void drawLayers(QPainter& p, const QImage& source, const QVector<Layer>& layers) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QImage mosaic;
  for (const Layer& l : layers) {
    if (l.kind == Layer::Kind::paint) {
      // Built at most once per call, and only when a blur stroke is present. It comes from the
      // source, so a blur stroke covers earlier layers with picture blocks instead of blurring
      // them.
      if (l.mode == PaintMode::blur && mosaic.isNull()) mosaic = pixelated(source);
      drawPaint(p, l, mosaic);
    } else {
      drawPlaced(p, l);
    }
  }
  p.restore();
}

// The order matters: layers are drawn in source coordinates, the crop ratio applies to the
// unturned picture, and the size limit comes last. A 16:9 crop with one quarter turn therefore
// comes out upright.
QImage renderImage(const QImage& source, const EditorState& state) {
  if (source.isNull()) return {};
  QImage canvas = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    // The inner block ends the painter before the canvas is copied.
    QPainter p(&canvas);
    drawLayers(p, source, state.layers);
  }
  QImage out = canvas.copy(cropRect(canvas.size(), state.cropRatio));
  // Positive angles turn clockwise in Qt's y-down plane, hence the minus for the counter-clockwise
  // quarter turns.
  if (state.quarterTurns % 4 != 0) out = out.transformed(QTransform().rotate(-90.0 * (state.quarterTurns % 4)));
  // Only shrinks: 4000 x 3000 becomes 2000 x 1500, and smaller pictures keep their size.
  if (out.width() > kMaxOutputSide || out.height() > kMaxOutputSide)
    out = out.scaled(kMaxOutputSide, kMaxOutputSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return out;
}

// An empty array stands for failure, a null image included; finish turns it into failed().
QByteArray encodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) return {};
  return bytes;
}

EditorCore::EditorCore(QObject* parent) : QObject(parent) {}

void EditorCore::setImage(const QImage& image) {
  image_ = image;
  emit rebuild();
}

void EditorCore::push(EditorState next) {
  // A change that alters nothing takes no step and keeps the redo tail. Moving an unknown layer or
  // enlarging one already at its limit ends here.
  if (next == current()) return;
  appendStep(history_, pointer_, std::move(next));
  // The oldest step goes: the untouched picture stays the first state.
  while (history_.size() > kMaxHistory + 1) history_.remove(1);
  // Removing old steps shifts the states down, so the pointer is set again from the new size.
  pointer_ = int(history_.size()) - 1;
  emit rebuild();
}

void EditorCore::undo() {
  if (!canUndo()) return;
  --pointer_;
  emit rebuild();
}

void EditorCore::redo() {
  if (!canRedo()) return;
  ++pointer_;
  emit rebuild();
}

std::optional<Layer> EditorCore::layer(int id) const {
  for (const Layer& l : layers())
    if (l.id == id) return l;
  return std::nullopt;
}

// Writes into every stored state that holds the layer, so undo and redo meet the same colours and
// no step is added.
void EditorCore::setLayerColors(int id, QColor text, QColor background) {
  for (EditorState& state : history_)
    for (Layer& l : state.layers)
      if (l.id == id) {
        l.textColor = text;
        l.background = background;
      }
  emit rebuild();
}

// Reset's steps are taken even when nothing changes, so a reset always undoes in the same number of steps.
void EditorCore::removeAllLayers() {
  EditorState next = current();
  next.layers.clear();
  appendStep(history_, pointer_, std::move(next));
  // Ids start at 1, so 0 means that nothing is selected.
  selected_ = 0;
  emit rebuild();
}

void EditorCore::clearFilters() {
  EditorState next = current();
  next.filtered = false;
  appendStep(history_, pointer_, std::move(next));
  emit rebuild();
}

void EditorCore::selectLayer(int id) {
  if (selected_ == id) return;
  selected_ = id;
  emit rebuild();
}

std::optional<int> EditorCore::layerAt(QPointF at) const {
  // Later layers are drawn on top, so the search runs backwards and the topmost hit wins. Paint
  // strokes cannot be picked.
  for (auto it = layers().crbegin(); it != layers().crend(); ++it) {
    if (it->kind == Layer::Kind::paint) continue;
    // A little slack around the box, in image units whatever the layer's scale.
    const double slack = 8 / std::max(0.01, it->scale);
    // The point is taken back into the layer's own coordinates, where the box is upright even if
    // the layer is turned. At scale 2 the slack is 4 there, which is 8 in the image.
    if (layerFrame(*it).adjusted(-slack, -slack, slack, slack).contains(layerTransform(*it).inverted().map(at)))
      return it->id;
  }
  return std::nullopt;
}

void EditorCore::moveLayer(int id, QPointF delta) {
  EditorState next = current();
  for (Layer& l : next.layers)
    if (l.id == id) applyMove(l, delta);
  push(std::move(next));
}

void EditorCore::transformLayer(int id, double scaleFactor, double rotationDelta) {
  EditorState next = current();
  for (Layer& l : next.layers)
    if (l.id == id) applyTurn(l, {scaleFactor, rotationDelta});
  push(std::move(next));
}

void EditorCore::removeLayer(int id) {
  EditorState next = current();
  const auto gone = std::remove_if(next.layers.begin(), next.layers.end(), [id](const Layer& l) { return l.id == id; });
  if (gone == next.layers.end()) return;
  next.layers.erase(gone, next.layers.end());
  // Cleared before push, so listeners to rebuild no longer see the removed layer as selected.
  if (selected_ == id) selected_ = 0;
  push(std::move(next));
}

// Returns whether the key was used. With nothing selected or a sub-editor open the key is left
// alone, so typing there cannot scale or delete a layer.
bool EditorCore::handleLayerKey(int key) {
  if (selected_ == 0 || subEditorOpen()) return false;
  switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_PageUp:
    case Qt::Key_Up:
      transformLayer(selected_, 1.1, 0);
      return true;
    case Qt::Key_Minus:
    case Qt::Key_PageDown:
    case Qt::Key_Down:
      // The reciprocal of the enlarging step, so one key undoes the other up to rounding and the
      // scale limits.
      transformLayer(selected_, 1 / 1.1, 0);
      return true;
    case Qt::Key_Left:
      transformLayer(selected_, 1, -5);
      return true;
    case Qt::Key_Right:
      transformLayer(selected_, 1, 5);
      return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      removeLayer(selected_);
      return true;
    default:
      return false;
  }
}

void EditorCore::addSticker(const QString& asset, QPointF at, double scale) {
  EditorState next = current();
  Layer l;
  l.id = nextId();
  l.kind = Layer::Kind::sticker;
  l.asset = asset;
  l.offset = at;
  l.scale = std::clamp(scale, 0.1, 20.0);
  next.layers.push_back(l);
  // The new picture comes selected, its remove button and turn grip at hand.
  selected_ = l.id;
  push(std::move(next));
  if (open_ == SubEditor::sticker) closeOpen();
}

void EditorCore::setViewTransform(const QTransform& t) {
  view_ = t;
  emit rebuild();
}

// Measures how long the unit axes become and takes the longer, so rotation does not matter: a view
// scaled by 2 and turned by 90 degrees still gives 2.
double EditorCore::viewScale() const {
  return std::max(std::hypot(view_.m11(), view_.m12()), std::hypot(view_.m21(), view_.m22()));
}

void EditorCore::open(SubEditor which) {
  if (open_ != SubEditor::none) return;
  open_ = which;
  emit subEditorOpened(which);
  emit rebuild();
}

// The state is cleared before the signal goes out, so a directly connected slot sees no open
// sub-editor and can open the next one at once. A stroke still being drawn is dropped.
void EditorCore::closeOpen() {
  const SubEditor was = open_;
  if (was == SubEditor::none) return;
  open_ = SubEditor::none;
  live_.reset();
  emit subEditorClosed(was);
  emit rebuild();
}

// Leaves without applying: nothing reaches the main history, and the next opening of that
// sub-editor sets its working values afresh.
void EditorCore::closeSubEditor() { closeOpen(); }

void EditorCore::openPaint() {
  // Checked here as well as in open(), because the lines below would otherwise wipe the strokes of
  // a painting in progress.
  if (open_ != SubEditor::none) return;
  paintMode_ = PaintMode::freeStyle;
  paintColor_ = QColor::fromRgba(kInitialColor);
  strokeWidth_ = initialWidth_;
  strokes_.clear();
  paintPointer_ = 0;
  open(SubEditor::paint);
}

void EditorCore::setPaintMode(PaintMode mode) {
  paintMode_ = mode;
  emit rebuild();
}

void EditorCore::setPaintColor(QColor c) {
  paintColor_ = c;
  emit rebuild();
}

void EditorCore::setStrokeWidth(double w) {
  strokeWidth_ = w;
  emit rebuild();
}

void EditorCore::paintUndo() {
  if (paintPointer_ == 0) return;
  // Only the pointer moves; the stroke stays in the list for redo until endStroke cuts it off.
  --paintPointer_;
  emit rebuild();
}

void EditorCore::paintRedo() {
  if (!paintCanRedo()) return;
  ++paintPointer_;
  emit rebuild();
}

// Collects the stroke in live_, apart from the finished ones, with the id left at 0 until
// donePaint assigns one.
void EditorCore::beginStroke(QPointF at) {
  if (!paintOpen() || paintMode_ == PaintMode::moveAndZoom) return;
  Layer l;
  l.kind = Layer::Kind::paint;
  l.mode = paintMode_;
  l.color = paintColor_;
  l.width = strokeWidth_;
  l.points = {at};
  live_ = l;
  emit rebuild();
}

void EditorCore::extendStroke(QPointF at) {
  if (!live_) return;
  // Freehand and blur strokes keep the whole trail, the other shapes just their start and latest
  // end. A rectangle begun at (10, 10) and dragged over (20, 20) to (40, 30) holds only the first
  // and last point.
  if (live_->mode == PaintMode::freeStyle || live_->mode == PaintMode::blur)
    live_->points.push_back(at);
  else if (live_->points.size() == 1)
    live_->points.push_back(at);
  else
    live_->points.back() = at;
  emit rebuild();
}

void EditorCore::endStroke() {
  if (!live_) return;
  Layer done = *live_;
  live_.reset();
  // A new stroke discards the undone ones: with three strokes and the pointer at 1, the first
  // stays and the new one becomes the second.
  strokes_.resize(paintPointer_);
  strokes_.push_back(done);
  paintPointer_ = int(strokes_.size());
  emit rebuild();
}

void EditorCore::donePaint() {
  if (!paintOpen()) return;
  // Takes in a stroke still under the pointer, which closeOpen would otherwise drop.
  endStroke();
  if (paintPointer_ > 0) {
    EditorState next = current();
    // Stops at the pointer, so undone strokes are left out. All strokes go into a single state, so
    // one undo in the main editor removes the whole painting.
    for (int i = 0; i < paintPointer_; ++i) {
      Layer l = strokes_[i];
      l.id = nextId();
      next.layers.push_back(l);
    }
    push(std::move(next));
  }
  strokes_.clear();
  paintPointer_ = 0;
  closeOpen();
}

// An id that is unknown or belongs to another kind of layer starts a new text, just like no id.
void EditorCore::openText(std::optional<int> layerId) {
  if (open_ != SubEditor::none) return;
  const std::optional<Layer> existing = layerId ? layer(*layerId) : std::nullopt;
  if (existing && existing->kind == Layer::Kind::text) {
    textLayer_ = existing->id;
    text_ = existing->text;
    textColor_ = existing->textColor;
    fontScale_ = existing->fontScale;
  } else {
    textLayer_.reset();
    text_.clear();
    textColor_ = QColor::fromRgba(kInitialColor);
    fontScale_ = 1;
  }
  open(SubEditor::text);
}

void EditorCore::setText(const QString& t) {
  text_ = t;
  emit rebuild();
}

void EditorCore::setTextColor(QColor c) {
  textColor_ = c;
  emit rebuild();
}

void EditorCore::setFontScale(double s) {
  fontScale_ = roundScaleUp(s);
  emit rebuild();
}

void EditorCore::doneText() {
  if (!textOpen()) return;
  // Blank text adds no step, and a layer being re-edited keeps its old text. Trimming serves the
  // test only; the text is stored with its spaces.
  if (!text_.trimmed().isEmpty()) {
    EditorState next = current();
    // If the layer has gone from the current state in the meantime, the text is added as a new
    // layer in the middle of the picture.
    if (textLayer_ && layer(*textLayer_)) {
      for (Layer& l : next.layers)
        if (l.id == *textLayer_) {
          l.text = text_;
          l.textColor = textColor_;
          l.fontScale = fontScale_;
        }
    } else {
      Layer l;
      l.id = nextId();
      l.kind = Layer::Kind::text;
      l.text = text_;
      l.textColor = textColor_;
      l.background = Qt::transparent;
      l.fontScale = fontScale_;
      l.offset = QPointF(image_.width() / 2.0, image_.height() / 2.0);
      next.layers.push_back(l);
    }
    push(std::move(next));
  }
  textLayer_.reset();
  closeOpen();
}

void EditorCore::openCrop() {
  if (open_ != SubEditor::none) return;
  // Starts from the current state, so the first entry is the crop already in force and cropUndo
  // cannot go behind it.
  cropHistory_ = {current()};
  cropPointer_ = 0;
  open(SubEditor::crop);
}

void EditorCore::setCropRatio(double ratio) {
  if (!cropOpen()) return;
  EditorState next = cropHistory_[cropPointer_];
  next.cropRatio = ratio;
  appendStep(cropHistory_, cropPointer_, std::move(next));
  emit rebuild();
}

void EditorCore::rotateLeft() {
  if (!cropOpen()) return;
  EditorState next = cropHistory_[cropPointer_];
  // Stays within 0 to 3; a fourth turn returns to 0, equal to the unturned state.
  next.quarterTurns = (next.quarterTurns + 1) % 4;
  appendStep(cropHistory_, cropPointer_, std::move(next));
  emit rebuild();
}

void EditorCore::cropUndo() {
  if (cropPointer_ == 0) return;
  --cropPointer_;
  emit rebuild();
}

void EditorCore::cropRedo() {
  if (cropPointer_ >= cropHistory_.size() - 1) return;
  ++cropPointer_;
  emit rebuild();
}

void EditorCore::doneCrop() {
  if (!cropOpen()) return;
  // Copies only the ratio and the turns onto the current state, so its layers are kept as they are
  // now. If both are unchanged, push adds no step.
  EditorState next = current();
  next.cropRatio = cropHistory_[cropPointer_].cropRatio;
  next.quarterTurns = cropHistory_[cropPointer_].quarterTurns;
  push(std::move(next));
  closeOpen();
}

void EditorCore::openSticker() { open(SubEditor::sticker); }

void EditorCore::finish() {
  // A second call during a render is ignored, so each render gives one answer.
  if (rendering_) return;
  rendering_ = true;
  emit renderingChanged();
  auto* watcher = new QFutureWatcher<QByteArray>(this);
  // Connected before the future is set, so the end of a quick render cannot be missed. The flag
  // falls before the result is sent, so a slot may call finish() again.
  connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher] {
    const QByteArray png = watcher->result();
    watcher->deleteLater();
    rendering_ = false;
    emit renderingChanged();
    if (png.isEmpty())
      emit failed();
    else
      emit finished(png);
  });
  const bool fail = failRender_;
  // The worker gets its own copies of image and state and never touches the editor, so editing can
  // go on meanwhile without altering the result.
  watcher->setFuture(QtConcurrent::run([source = image_, state = current(), fail] {
    return fail ? QByteArray() : encodePng(renderImage(source, state));
  }));
}

}  // namespace korvella::image_editor
