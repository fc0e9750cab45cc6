/*
 * Backs the desktop image editing dialog: it turns toolbar clicks, palette choices and shortcuts
 * into calls on the shared editor and controller, and reports the result as properties. The active
 * tool, colour, font size and completing flag live here, while stroke width, zoom and history are
 * read from the editor. Editor signals are passed on as changed() or handled here, so the text
 * tool also becomes active when the editor opens a text by itself. Finishing runs from finish()
 * through the controller, then comes back as onCompleted() or onRenderFailed().
 */
#include "app/pages/edit_image/edit_image_desktop_state.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <cmath>

#include "app/components/image_editor/src/edit_image_shared.h"
#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::image_editor {

QString toolLabel(DesktopEditTool tool) {
  const auto& t = l10n::tr();
  switch (tool) {
    case DesktopEditTool::rect:
      return t.imageEditorRectangle();
    case DesktopEditTool::circle:
      return t.imageEditorCircle();
    case DesktopEditTool::line:
      return t.imageEditorLine();
    case DesktopEditTool::arrow:
      return t.imageEditorArrow();
    case DesktopEditTool::brush:
      return t.imageEditorBrush();
    case DesktopEditTool::text:
      return t.imageEditorText();
    case DesktopEditTool::mosaic:
      return t.imageEditorMosaic();
  }
  return {};
}

// The table follows the enum's order, so adding or moving a tool means changing it too: text is 5
// and takes the sixth entry.
int toolGlyph(DesktopEditTool tool) {
  // The design font's nearest glyphs: it has no dedicated shape icons.
  static constexpr int glyphs[kDesktopToolCount] = {0xF1A2, 0xF2A6, 0xF227, 0xF232, 0xF253, 0xF2B4, 0xF145};
  return glyphs[int(tool)];
}

// Mosaic is a paint mode too, the blur one. Text has none, which is how clickTool() knows to skip
// the paint step.
std::optional<PaintMode> toolPaintMode(DesktopEditTool tool) {
  switch (tool) {
    case DesktopEditTool::rect:
      return PaintMode::rect;
    case DesktopEditTool::circle:
      return PaintMode::circle;
    case DesktopEditTool::line:
      return PaintMode::line;
    case DesktopEditTool::arrow:
      return PaintMode::arrow;
    case DesktopEditTool::brush:
      return PaintMode::freeStyle;
    case DesktopEditTool::mosaic:
      return PaintMode::blur;
    case DesktopEditTool::text:
      return std::nullopt;
  }
  return std::nullopt;
}

// Rounds to the nearest whole percent: 1.256 shows as 126%.
QString percentText(double scale) { return QString::number(std::lround(scale * 100)) + QLatin1Char('%'); }

// The result holds only scale and offset. With a 1440 by 900 window, an identity view and factor
// 2, the offset is (-720, -450), and the centre x of 720 maps to 720 * 2 - 720 = 720 again.
std::optional<QTransform> zoomedAboutCentre(const QTransform& view, double factor, QSizeF window) {
  // The lengths of the matrix rows give the scale even when the view is rotated, where m11 alone
  // would be too small.
  const double current = std::max(std::hypot(view.m11(), view.m12()), std::hypot(view.m21(), view.m22()));
  const double target = current * factor;
  // Must come before the division below, which needs a current scale above zero.
  if (std::abs(target - current) < 0.001 || current <= 0) return std::nullopt;
  const double r = target / current;
  const double x = window.width() / 2 * (1 - r) + view.dx() * r;
  const double y = window.height() / 2 * (1 - r) + view.dy() * r;
  return QTransform(target, 0, 0, target, x, y);
}

bool copyFileToClipboard(const QString& file) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto* data = new QMimeData;
  const QUrl url = QUrl::fromLocalFile(file);
  data->setUrls({url});
  // GNOME's file format: the word copy on its own line, then the encoded URL.
  data->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
  // The clipboard takes ownership of the data, so it is not deleted here.
  clipboard->setMimeData(data);
  return true;
}

EditImageDesktopState::EditImageDesktopState(QObject* parent) : EditImagePageBase(kDesktopStrokeWidth, parent) {
  connect(editor_, &EditorCore::rebuild, this, &EditImageDesktopState::changed);
  connect(editor_, &EditorCore::renderingChanged, this, &EditImageDesktopState::changed);
  connect(editor_, &EditorCore::finished, this, &EditImageDesktopState::onCompleted);
  connect(editor_, &EditorCore::failed, this, &EditImageDesktopState::onRenderFailed);
  connect(editor_, &EditorCore::subEditorOpened, this, [this](SubEditor which) {
    if (which != SubEditor::text) return;
    controller_->hideEditingTextLayer();
    active_ = DesktopEditTool::text;
    // The reverse of selectFontSize(), so the toolbar shows the size of the text that was opened.
    if (editor_->textOpen()) fontSize_ = editor_->fontScale() * kTextBaseSize;
    emit changed();
  });
  connect(editor_, &EditorCore::subEditorClosed, this, [this](SubEditor which) {
    if (which != SubEditor::text) return;
    later(0, [this] {
      controller_->restoreEditingTextLayer();
      // clickTool() may have chosen another tool before this deferred step runs; that choice must
      // stay.
      if (active_ == DesktopEditTool::text) active_.reset();
      emit changed();
    });
  });
}

EditImageDesktopState::~EditImageDesktopState() = default;

void EditImageDesktopState::setAction(const QString& action) {
  if (action == action_) return;
  action_ = action;
  emit actionChanged();
}

QString EditImageDesktopState::doneLabel() const {
  return action_ == QStringLiteral("share") ? l10n::tr().imageEditorDoneAndCopy() : l10n::tr().imageEditorDone();
}

void EditImageDesktopState::setWindowSize(QSizeF size) {
  if (size == window_) return;
  window_ = size;
  emit windowSizeChanged();
}

// Gives -1 both for no tool and for mosaic, which is active without a popover.
int EditImageDesktopState::popoverTool() const {
  return active_ && *active_ != DesktopEditTool::mosaic ? int(*active_) : -1;
}

double EditImageDesktopState::strokeWidth() const { return editor_->paintOpen() ? editor_->strokeWidth() : 0; }

QString EditImageDesktopState::percent() const { return percentText(editor_->viewScale()); }

// A label's position is the index that clickTool() expects back; toolGlyphs() keeps the same
// order.
QStringList EditImageDesktopState::toolLabels() const {
  QStringList labels;
  for (int i = 0; i < kDesktopToolCount; ++i) labels << toolLabel(DesktopEditTool(i));
  return labels;
}

QVariantList EditImageDesktopState::toolGlyphs() const {
  QVariantList glyphs;
  for (int i = 0; i < kDesktopToolCount; ++i) glyphs << toolGlyph(DesktopEditTool(i));
  return glyphs;
}

// Clicking the active tool again closes it and applies its work. An index outside the tool range
// is ignored before the cast.
void EditImageDesktopState::clickTool(int index) {
  if (index < 0 || index >= kDesktopToolCount) return;
  const auto tool = DesktopEditTool(index);
  if (active_ == tool) {
    active_.reset();
    if (editor_->paintOpen()) editor_->donePaint();
    // The text tool's input closes with it, keeping what was typed.
    if (editor_->textOpen()) editor_->doneText();
    emit changed();
    return;
  }
  // Another tool while a text is open: the text is applied first, so the new tool can open.
  if (editor_->textOpen()) editor_->doneText();
  active_ = tool;
  controller_->openMode(tool == DesktopEditTool::text ? ToolKind::text : ToolKind::paint);
  if (const auto mode = toolPaintMode(tool)) {
    // The mode is copied into the step because the local value is gone when it runs.
    later(0, [this, mode = *mode] { controller_->openPaintMode(mode); });
  }
  emit changed();
}

// Does not clear anything if the history pointer was at 0 on entry.
void EditImageDesktopState::reset() {
  const bool touched = editor_->historyPointer() > 0;
  if (editor_->paintOpen()) editor_->donePaint();
  if (!touched) return;
  // Captures the editor instead of this, and checks it again when the step runs.
  later_(0, [editor = editor_] {
    if (!editor) return;
    editor->removeAllLayers();
    editor->clearFilters();
    editor->setViewTransform(QTransform());
  });
}

void EditImageDesktopState::selectColor(const QColor& color) {
  color_ = color;
  if (editor_->paintOpen()) editor_->setPaintColor(color);
  if (editor_->textOpen()) editor_->setTextColor(color);
  emit changed();
}

// The editor takes a scale, not a size: twice kTextBaseSize becomes 2.
void EditImageDesktopState::selectFontSize(double size) {
  if (size <= 0) return;
  fontSize_ = size;
  if (editor_->textOpen()) editor_->setFontScale(size / kTextBaseSize);
  emit changed();
}

void EditImageDesktopState::selectThickness(double width) {
  if (editor_->paintOpen()) editor_->setStrokeWidth(width);
}

void EditImageDesktopState::zoom(double factor) {
  if (const auto next = zoomedAboutCentre(editor_->viewTransform(), factor, window_)) editor_->setViewTransform(*next);
}

// An open paint has its own undo steps, used instead of the editor's history; redo() splits the
// same way.
void EditImageDesktopState::undo() {
  if (editor_->paintOpen())
    editor_->paintUndo();
  else if (editor_->canUndo())
    editor_->undo();
}

void EditImageDesktopState::redo() {
  if (editor_->paintOpen())
    editor_->paintRedo();
  else if (editor_->canRedo())
    editor_->redo();
}

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo. These return true even when there was nothing to
// undo or redo.
bool EditImageDesktopState::handleKeyEvent(int key, int modifiers, bool pressOrRepeat, bool inTextInput) {
  if (!pressOrRepeat || inTextInput || !(modifiers & Qt::ControlModifier)) return false;
  const bool shift = modifiers & Qt::ShiftModifier;
  if (key == Qt::Key_Z && !shift) {
    undo();
    return true;
  }
  if ((key == Qt::Key_Z && shift) || (key == Qt::Key_Y && !shift)) {
    redo();
    return true;
  }
  return false;
}

void EditImageDesktopState::finish() {
  if (completing_ || !hasSource()) return;
  // Set before doneEditing(), so a failure reported during that call can still clear it. Until
  // then further clicks are ignored.
  completing_ = true;
  emit changed();
  controller_->doneEditing();
}

// An empty result means no file was made.
void EditImageDesktopState::close() { pop(QString()); }

void EditImageDesktopState::onCompleted(const QByteArray& png) {
  const std::optional<QString> file = controller_->completeEditing(png);
  if (!file) {
    pop(QString());
    return;
  }
  copyFileToClipboardIfNeeded(*file);
  pop(*file);
}

void EditImageDesktopState::onRenderFailed() {
  // The button works again: the edit is kept for another try.
  completing_ = false;
  showToast(false, l10n::tr().imageEditorSaveFailed());
  emit changed();
}

// A failed copy changes only the toast: onCompleted() still returns the file.
void EditImageDesktopState::copyFileToClipboardIfNeeded(const QString& file) {
  if (action_ != QStringLiteral("share")) return;
  // An unset clipboard function counts as a failed copy.
  if (clipboard && clipboard(file))
    showToast(true, l10n::tr().imageEditorCopied());
  else
    showToast(false, l10n::tr().imageEditorCopyFailed());
}

}  // namespace korvella::image_editor
