/*
 * Switches the image editor between its tools and writes the finished picture to a folder only the
 * user can enter. An open paint or text editor is closed first, and the next step is handed to the
 * scheduler so that it runs after the closing transition. Since the editor may be gone by then,
 * delayed work holds a guarded pointer and checks it again. While a text layer is being edited its
 * colours are kept aside and the layer is made transparent, until the restoring call puts them
 * back.
 */
#include "app/components/image_editor/src/edit_image_controller.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>

#include <unistd.h>

namespace korvella::image_editor {

// The work runs from the event loop of the calling thread. A delay of 0 therefore means after the
// current call has returned, not at once.
Scheduler defaultScheduler() {
  return [](int ms, std::function<void()> work) { QTimer::singleShot(ms, std::move(work)); };
}

QString privateTempFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  const QString path = QDir(base).filePath(QStringLiteral("korvella-%1").arg(::getuid()));
  QDir().mkpath(path);
  // A folder left from before may have wider rights. Whether this call worked is not looked at
  // here but shows in the permissions read back below.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Someone else's folder, or a link to one, under the shared name is never written into.
  const QFileInfo info(path);
  if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid()) return {};
  // A single right for group or others is enough to refuse. The empty string is the failure value,
  // and callers have to test for it.
  if (info.permissions() &
      (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther))
    return {};
  return path;
}

std::optional<QString> writeEditedImage(const QByteArray& png, qint64 nowMs) {
  const QString folder = privateTempFolder();
  if (folder.isEmpty() || png.isEmpty()) return std::nullopt;
  QFile file(QDir(folder).filePath(QStringLiteral("edited_image_%1.png").arg(nowMs)));
  // NewOnly fails on an existing name, so nothing is overwritten. Two calls with the same time
  // give one file and one nullopt.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return std::nullopt;
  // The flush belongs to the check because buffered bytes may fail only then, for instance on a
  // full disk. A partial file is removed.
  if (file.write(png) != png.size() || !file.flush()) {
    file.remove();
    return std::nullopt;
  }
  return file.fileName();
}

EditImageController::EditImageController(QPointer<EditorCore> editor, Scheduler later)
    : editor_(std::move(editor)), later_(std::move(later)) {}

void EditImageController::openMode(ToolKind kind) {
  if (!editor_) return;
  switch (kind) {
    case ToolKind::paint:
      openPaintMode(PaintMode::freeStyle);
      break;
    case ToolKind::text:
      openTextEditor();
      break;
    case ToolKind::cropRotate:
      closePaintThenOpen([](EditorCore* e) { e->openCrop(); });
      break;
    case ToolKind::blur:
      openPaintMode(PaintMode::blur);
      break;
    case ToolKind::emoji:
      closePaintThenOpen([](EditorCore* e) { e->openSticker(); });
      break;
    case ToolKind::other:
      break;
  }
}

void EditImageController::openPaintMode(PaintMode mode) {
  if (!editor_) return;
  // With paint already open the mode changes at once. After a fresh opening, any mode but
  // free-hand is set one turn of the event loop later, if paint is still open.
  if (editor_->paintOpen()) {
    editor_->setPaintMode(mode);
    return;
  }
  editor_->openPaint();
  if (mode == PaintMode::freeStyle) return;
  later_(0, [editor = editor_, mode] {
    if (editor && editor->paintOpen()) editor->setPaintMode(mode);
  });
}

void EditImageController::openTextEditor() {
  if (!editor_) return;
  closePaintThenOpen([](EditorCore* e) { e->openText(); });
}

void EditImageController::closePaintThenOpen(std::function<void(EditorCore*)> open) {
  if (!editor_) return;
  // With no paint editor in the way the tool opens within this call, without a delay.
  if (!editor_->paintOpen()) {
    open(editor_.data());
    return;
  }
  editor_->donePaint();
  later_(kCloseTransitionMs, [editor = editor_, open = std::move(open)] {
    if (editor) open(editor.data());
  });
}

void EditImageController::doneEditing() {
  if (!editor_) return;
  // The text has to be committed before the editor finishes, so the end waits for the transition.
  // finishEditing() then closes paint if it is open.
  if (editor_->textOpen()) {
    editor_->doneText();
    later_(kCloseTransitionMs, [editor = editor_] {
      if (editor) finishEditing(editor.data());
    });
    return;
  }
  finishEditing(editor_.data());
}

void EditImageController::finishEditing(EditorCore* editor) {
  if (editor->paintOpen()) editor->donePaint();
  editor->finish();
}

void EditImageController::hideEditingTextLayer() {
  // A second call must not get past this point: the layer may already be transparent, and saving
  // that would lose the real colours.
  if (hidden_->has_value() || !editor_ || !editor_->subEditorOpen()) return;
  const std::optional<int> id = editor_->textLayerId();
  if (!id) return;
  const std::optional<Layer> layer = editor_->layer(*id);
  if (!layer || layer->kind != Layer::Kind::text) return;
  *hidden_ = Hidden{*id, layer->textColor, layer->background};
  // The lambda shares the record with the controller, so if restoreEditingTextLayer() has run in
  // the meantime it finds the record empty and leaves the layer visible.
  later_(0, [hidden = hidden_, editor = editor_, id = *id] {
    if (editor && hidden->has_value() && (*hidden)->id == id)
      editor->setLayerColors(id, Qt::transparent, Qt::transparent);
  });
}

void EditImageController::restoreEditingTextLayer() {
  if (!hidden_->has_value()) return;
  const Hidden was = **hidden_;
  // Cleared before the colours are set, so a hiding step still waiting in the scheduler has no
  // effect and a second restore does nothing.
  hidden_->reset();
  if (editor_) editor_->setLayerColors(was.id, was.text, was.background);
}

std::optional<QString> EditImageController::completeEditing(const QByteArray& png) const {
  return writeEditedImage(png, QDateTime::currentMSecsSinceEpoch());
}

}  // namespace korvella::image_editor
