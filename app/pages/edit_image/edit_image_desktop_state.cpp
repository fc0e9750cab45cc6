#include "app/pages/edit_image/edit_image_desktop_state.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>

#include <cmath>

#include "app/components/image_editor/src/edit_image_shared.h"
#include "app/components/media/src/common_gallery.h"
#include "app/components/media/src/desktop_gallery.h"
#include "app/hooks/hooks.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/components/toast/toast.h"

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

int toolGlyph(DesktopEditTool tool) {
  // The design font's nearest glyphs: it has no dedicated shape icons.
  static constexpr int glyphs[kDesktopToolCount] = {0xF211, 0xF2A6, 0xF129, 0xF232, 0xF253, 0xF1CA, 0xF223};
  return glyphs[int(tool)];
}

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

QString percentText(double scale) { return QString::number(std::lround(scale * 100)) + QLatin1Char('%'); }

std::optional<QTransform> zoomedAboutCentre(const QTransform& view, double factor, QSizeF window) {
  const double current = std::max(std::hypot(view.m11(), view.m12()), std::hypot(view.m21(), view.m22()));
  const double target = current * factor;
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
  data->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
  clipboard->setMimeData(data);
  return true;
}

EditImageDesktopState::EditImageDesktopState(QObject* parent) : QObject(parent), editor_(new EditorCore(this)) {
  editor_->setInitialStrokeWidth(kDesktopStrokeWidth);
  controller_ = std::make_unique<EditImageController>(editor_, later_);
  connect(editor_, &EditorCore::rebuild, this, &EditImageDesktopState::changed);
  connect(editor_, &EditorCore::renderingChanged, this, &EditImageDesktopState::changed);
  connect(editor_, &EditorCore::finished, this, &EditImageDesktopState::onCompleted);
  connect(editor_, &EditorCore::failed, this, &EditImageDesktopState::onRenderFailed);
  connect(editor_, &EditorCore::subEditorOpened, this, [this](SubEditor which) {
    if (which != SubEditor::text) return;
    controller_->hideEditingTextLayer();
    active_ = DesktopEditTool::text;
    if (editor_->textOpen()) fontSize_ = editor_->fontScale() * kTextBaseSize;
    emit changed();
  });
  connect(editor_, &EditorCore::subEditorClosed, this, [this](SubEditor which) {
    if (which != SubEditor::text) return;
    later_(0, [this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.expired()) return;
      controller_->restoreEditingTextLayer();
      if (active_ == DesktopEditTool::text) active_.reset();
      emit changed();
    });
  });
}

EditImageDesktopState::~EditImageDesktopState() { alive_.reset(); }

void EditImageDesktopState::setScheduler(Scheduler later) {
  later_ = std::move(later);
  controller_ = std::make_unique<EditImageController>(editor_, later_);
}

std::optional<std::pair<QString, QString>> editRouteOfPage(const QString& pageKey) {
  router::Router* router = hooks::hookRouter();
  if (!router || pageKey.isEmpty()) return std::nullopt;
  for (const auto& entry : router->configuration()) {
    if (entry.pageKey != pageKey) continue;
    if (const auto* route = std::any_cast<routes::EditImageRoute>(&entry.match.route))
      return std::pair{route->url, route->action.value_or(QString())};
  }
  return std::nullopt;
}

bool loadEditorImage(EditorCore& editor, const QString& file) {
  QImageReader reader(file);
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) return false;
  editor.setImage(image);
  return true;
}

void EditImageDesktopState::setPageKey(const QString& key) {
  if (key == pageKey_) return;
  pageKey_ = key;
  if (const auto route = editRouteOfPage(key)) {
    setAction(route->second);
    setUrl(route->first);
  }
}

void EditImageDesktopState::setUrl(const QString& url) {
  if (url == url_) return;
  url_ = url;
  source_ = openableSource(url, applicationFolders());
  if (source_.isLocalFile())
    loadFile(source_.toLocalFile());
  else if (!source_.isEmpty())
    fetch(source_);
  if (source_.isEmpty()) showToast(false, l10n::tr().imageEditorOpenFailed());
  emit sourceChanged();
}

bool EditImageDesktopState::loadFile(const QString& file) {
  if (loadEditorImage(*editor_, file)) return true;
  source_.clear();
  return false;
}

QCoro::Task<> EditImageDesktopState::fetch(QUrl address) {
  QPointer<EditImageDesktopState> self(this);
  // Through the media cache, which the gallery has usually filled already.
  const QString file = co_await components::gallery::cachedImageFile(address.toString(), QString());
  if (!self || source_ != address) co_return;
  if (file.isEmpty() || !loadFile(file)) {
    source_.clear();
    showToast(false, l10n::tr().imageEditorOpenFailed());
  }
  emit sourceChanged();
}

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

int EditImageDesktopState::popoverTool() const {
  return active_ && *active_ != DesktopEditTool::mosaic ? int(*active_) : -1;
}

double EditImageDesktopState::strokeWidth() const { return editor_->paintOpen() ? editor_->strokeWidth() : 0; }

QString EditImageDesktopState::percent() const { return percentText(editor_->viewScale()); }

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
    later_(0, [this, alive = std::weak_ptr<bool>(alive_), mode = *mode] {
      if (!alive.expired()) controller_->openPaintMode(mode);
    });
  }
  emit changed();
}

void EditImageDesktopState::reset() {
  const bool touched = editor_->historyPointer() > 0;
  if (editor_->paintOpen()) editor_->donePaint();
  if (!touched) return;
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
  if (completing_ || source_.isEmpty()) return;
  completing_ = true;
  emit changed();
  controller_->doneEditing();
}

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

void EditImageDesktopState::copyFileToClipboardIfNeeded(const QString& file) {
  if (action_ != QStringLiteral("share")) return;
  if (clipboard && clipboard(file))
    showToast(true, l10n::tr().imageEditorCopied());
  else
    showToast(false, l10n::tr().imageEditorCopyFailed());
}

void EditImageDesktopState::showToast(bool success, const QString& text) {
  if (toast) {
    toast(success, text);
    return;
  }
  if (success)
    design::Toast::instance()->success(text);
  else
    design::Toast::instance()->error(text);
}

void EditImageDesktopState::pop(const QString& file) {
  if (popped_) return;
  popped_ = true;
  emit closed(file);
  if (!pageKey_.isEmpty()) components::popRoutePage(pageKey_, file.isEmpty() ? QVariant() : QVariant(file));
}

}  // namespace korvella::image_editor
