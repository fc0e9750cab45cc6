/*
 * Drives the phone editor between the page's taps and the shared EditorCore. Taps open sub-editors
 * through the controller, undo and redo go to whichever history is in front, and editor signals
 * are relayed as changed so that bound properties are read again. finish starts a render that ends
 * in onCompleted: without an action the PNG is saved and the page closes, otherwise it waits in
 * finished_ until forward or saveShared takes it. Those two therefore belong after shareRequested,
 * as finished_ is empty before the first one.
 */
#include "app/pages/edit_image/edit_image_page_state.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include "app/asset_picker/src/photo_library.h"
#include "app/components/image_editor/src/edit_image_shared.h"
#include "app/components/media/src/desktop_gallery.h"
#include "app/components/sheets/send/src/send_sheet.h"
#include "app/inlines/emojis.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "provider/src/provider.h"

namespace korvella::image_editor {

int mobileToolGlyph(MobileEditTool tool) {
  // The design font's nearest glyphs: it has no brush, blur, crop or text icons of its own.
  static constexpr int glyphs[kMobileToolCount] = {0xF233, 0xF253, 0xF145, 0xF1A2, 0xF2B4};
  // Indexed by the enum's value, so the table must keep the order of MobileEditTool.
  return glyphs[int(tool)];
}

ToolKind mobileToolKind(MobileEditTool tool) {
  switch (tool) {
    case MobileEditTool::emoji:
      return ToolKind::emoji;
    case MobileEditTool::paint:
      return ToolKind::paint;
    case MobileEditTool::blur:
      return ToolKind::blur;
    case MobileEditTool::cropRotate:
      return ToolKind::cropRotate;
    case MobileEditTool::text:
      return ToolKind::text;
  }
  return ToolKind::other;
}

bool mobileToolHighlighted(MobileEditTool tool, std::optional<MobileEditTool> active) {
  return active == tool && (tool == MobileEditTool::paint || tool == MobileEditTool::blur);
}

QString photoTitle(const QString& url) {
  const QUrl address(url);
  // For a remote address only the path is kept, so a query never reaches the title:
  // /a/b/meetup.jpg?sig=1 gives meetup.jpg.
  const QString path = address.isLocalFile() || address.scheme().isEmpty() ? url : address.path();
  return components::gallery::proposedSaveName(QString(), QUrl::fromLocalFile(path).toString());
}

std::optional<QString> saveToPhotoLibrary(const QByteArray& png, const QString& title, const QString& folder) {
  if (png.isEmpty() || folder.isEmpty() || !QDir().mkpath(folder)) return std::nullopt;
  // The sender's or the address's name never picks a folder, and no existing picture is replaced.
  const QString base = QFileInfo(components::gallery::proposedSaveName(title, QString())).completeBaseName();
  for (int n = 0; n < 1000; ++n) {
    // The first try has the plain name and later ones a number: x.png, then x (1).png, up to x
    // (999).png.
    const QString name = base + (n ? QStringLiteral(" (%1)").arg(n) : QString()) + QStringLiteral(".png");
    QFile file(QDir(folder).filePath(name));
    // NewOnly makes the check and the creation one step. If the open fails and the file exists,
    // the name is taken and the next is tried; another failure ends the search.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (file.exists()) continue;
      return std::nullopt;
    }
    // A short write or a failed flush, as on a full disk, removes the partial file so that no
    // broken picture stays in the library.
    if (file.write(png) != png.size() || !file.flush()) {
      file.remove();
      return std::nullopt;
    }
    return file.fileName();
  }
  return std::nullopt;
}

EditImagePageState::EditImagePageState(QObject* parent) : EditImagePageBase(kMobileStrokeWidth, parent) {
  connect(editor_, &EditorCore::rebuild, this, &EditImagePageState::changed);
  connect(editor_, &EditorCore::renderingChanged, this, &EditImagePageState::changed);
  connect(editor_, &EditorCore::finished, this, &EditImagePageState::onCompleted);
  connect(editor_, &EditorCore::failed, this, [this] { showToast(false, l10n::tr().imageEditorSaveFailed()); });
  connect(editor_, &EditorCore::subEditorOpened, this, [this](SubEditor which) {
    if (which == SubEditor::text) controller_->hideEditingTextLayer();
    // Each opening of the crop sub-editor starts with the presets hidden.
    if (which == SubEditor::crop) showRatios_ = false;
    emit changed();
  });
  connect(editor_, &EditorCore::subEditorClosed, this, [this](SubEditor which) {
    // The layer comes back through the scheduler, not inside the signal, and later drops the call
    // if the page is destroyed first.
    if (which == SubEditor::text) later(0, [this] { controller_->restoreEditingTextLayer(); });
    emit changed();
  });
}

EditImagePageState::~EditImagePageState() = default;

void EditImagePageState::setAction(const QString& action) {
  if (action == action_) return;
  action_ = action;
  emit sourceChanged();
}

bool EditImagePageState::canUndo() const {
  // Paint and crop keep histories of their own, which stand in for the main one while they are
  // open.
  if (editor_->paintOpen()) return editor_->paintPointer() > 0;
  if (editor_->cropOpen()) return editor_->cropPointer() >= 1;
  return editor_->canUndo();
}

bool EditImagePageState::canRedo() const {
  if (editor_->paintOpen()) return editor_->paintCanRedo();
  // The pointer is an index into the crop history, whose last entry is length - 1: with two
  // entries, pointer 1 has nothing to redo and pointer 0 has one step.
  if (editor_->cropOpen()) return editor_->cropPointer() < editor_->cropHistoryLength() - 1;
  return editor_->canRedo();
}

void EditImagePageState::undo() {
  if (!canUndo()) return;
  if (editor_->paintOpen())
    editor_->paintUndo();
  else if (editor_->cropOpen())
    editor_->cropUndo();
  else
    editor_->undo();
}

void EditImagePageState::redo() {
  if (!canRedo()) return;
  if (editor_->paintOpen())
    editor_->paintRedo();
  else if (editor_->cropOpen())
    editor_->cropRedo();
  else
    editor_->redo();
}

QVariantList EditImagePageState::toolGlyphs() const {
  QVariantList glyphs;
  for (int i = 0; i < kMobileToolCount; ++i) glyphs << mobileToolGlyph(MobileEditTool(i));
  return glyphs;
}

QVariantList EditImagePageState::cropPresetList() const {
  QVariantList out;
  for (const CropPreset& p : cropPresets())
    out << QVariantMap{{"label", p.label}, {"ratio", p.ratio}, {"glyph", p.glyph}};
  return out;
}

void EditImagePageState::tapTool(int index) {
  if (index < 0 || index >= kMobileToolCount) return;
  const auto tool = MobileEditTool(index);
  // The emoji row and the text input sit above this bar: another tap ends them first (a typed text is kept).
  if (editor_->textOpen()) editor_->doneText();
  if (editor_->openSubEditor() == SubEditor::sticker) editor_->closeSubEditor();
  // A second tap on the active tool deselects it, and for paint and blur, which share the paint
  // sub-editor, donePaint applies the strokes.
  if (active_ == tool) {
    active_.reset();
    if (editor_->paintOpen()) editor_->donePaint();
    emit changed();
    return;
  }
  active_ = tool;
  controller_->openMode(mobileToolKind(tool));
  emit changed();
}

bool EditImagePageState::highlighted(int tool) const {
  return tool >= 0 && tool < kMobileToolCount && mobileToolHighlighted(MobileEditTool(tool), active_);
}

void EditImagePageState::addEmoji(const QString& name, double imageUnitsPerPoint) {
  // The name becomes part of a resource path, so it must be one of the known set; without a
  // picture there is no centre to place the sticker at.
  if (editor_->image().isNull() || !inlines::Emojis::instance().allList().contains(name)) return;
  const QSizeF size = editor_->image().size();
  editor_->addSticker(QStringLiteral(":/korvella/") + inlines::Emojis::getAssetPath(name),
                      QPointF(size.width() / 2, size.height() / 2), imageUnitsPerPoint);
}

void EditImagePageState::closeSticker() {
  if (editor_->openSubEditor() == SubEditor::sticker) editor_->closeSubEditor();
}

void EditImagePageState::toggleRatios() {
  showRatios_ = !showRatios_;
  emit changed();
}

void EditImagePageState::selectCropRatio(double ratio) { editor_->setCropRatio(ratio); }

bool EditImagePageState::cropPresetSelected(double ratio) const {
  return image_editor::cropPresetSelected(ratio, editor_->cropRatio());
}

void EditImagePageState::applyCropAndFinish() {
  editor_->doneCrop();
  finish();
}

bool EditImagePageState::back() {
  if (editor_->subEditorOpen()) {
    editor_->closeSubEditor();
    return false;
  }
  // Pointer 0 means that no step is applied, even if some were undone, so there is nothing to ask
  // about.
  if (editor_->historyPointer() == 0) {
    close();
    return false;
  }
  return true;
}

void EditImagePageState::finish() {
  // Ignored without a picture and while a render runs, so a double tap does not start a second
  // one.
  if (!hasSource() || editor_->rendering()) return;
  controller_->doneEditing();
}

void EditImagePageState::onCompleted(const QByteArray& png) {
  if (action_.isEmpty()) {
    const std::optional<QString> asset = saveToGallery(png);
    // The page closes even when saving failed; saveToGallery has shown the toast by then, and the
    // result is empty.
    pop(asset.value_or(QString()));
    return;
  }
  finished_ = png;
  emit shareRequested();
}

std::optional<QString> EditImagePageState::saveToGallery(const QByteArray& png) {
  const QString folder =
      photoFolder.isEmpty() ? korvella::app::asset_picker::PhotoLibrary::defaultRoot() : photoFolder;
  std::optional<QString> asset = saveToPhotoLibrary(png, photoTitle(url()), folder);
  if (!asset) showToast(false, l10n::tr().imageEditorSaveFailed());
  return asset;
}

void EditImagePageState::forward() {
  const std::optional<QString> file = controller_->completeEditing(finished_);
  // A file that could not be written ends the action quietly; the editor stays open.
  if (!file) return;
  (void)forwardEdited(*file);
}

// The file name is taken by value because the coroutine's frame must own it across the wait.
QCoro::Task<> EditImagePageState::forwardEdited(QString file) {
  QPointer<EditImagePageState> self(this);
  if (forwardFile) {
    co_await forwardFile(file);
  } else if (provider::Container* root = provider::Container::root()) {
    auto a = std::make_shared<models::AttachmentStruct>();
    const QImage image(file);
    a->id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    a->filename = QFileInfo(file).fileName().toStdString();
    a->size = QFileInfo(file).size();
    a->localFile = file;
    a->contentType = "image/png";
    a->width = image.width();
    a->height = image.height();
    co_await components::showForwardMessageSheet(this, *root, std::vector<models::AttachmentPtr>{a},
                                                 models::MessageType::text);
  }
  // The wait may have outlasted the page, in which case there is nothing left to close.
  if (self) self->pop(QString());
}

void EditImagePageState::saveShared() {
  if (saveToGallery(finished_)) showToast(true, l10n::tr().imageEditorSavedSuccessfully());
  pop(QString());
}

}  // namespace korvella::image_editor
