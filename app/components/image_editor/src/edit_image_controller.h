// Drives the editor from the pages' own controls: sub-editors open in a safe order (an open painting is
// applied first), a text layer being re-edited is hidden, and the finished PNG goes to a private file.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

#include "app/components/image_editor/src/editor_core.h"

namespace korvella::image_editor {

inline constexpr int kCloseTransitionMs = 350;

// Runs work after a delay; 0 means at the end of the current frame. Tests inject their own clock.
using Scheduler = std::function<void(int ms, std::function<void()>)>;
Scheduler defaultScheduler();

// The per-user private folder (0700) for edited pictures, made on first use; empty when it cannot be had.
QString privateTempFolder();
// Writes the bytes to "edited_image_<ms>.png" in the private folder, never over an existing file; the
// path, or nothing after a failure.
std::optional<QString> writeEditedImage(const QByteArray& png, qint64 nowMs);

class EditImageController {
 public:
  explicit EditImageController(QPointer<EditorCore> editor, Scheduler later = defaultScheduler());

  EditorCore* editor() const { return editor_.data(); }
  EditorCore* paintState() const { return editor_ && editor_->paintOpen() ? editor_.data() : nullptr; }
  EditorCore* textState() const { return editor_ && editor_->textOpen() ? editor_.data() : nullptr; }

  void openMode(ToolKind kind);
  void openPaintMode(PaintMode mode);
  void openTextEditor();
  void closePaintThenOpen(std::function<void(EditorCore*)> open);
  void doneEditing();
  static void finishEditing(EditorCore* editor);
  void hideEditingTextLayer();
  void restoreEditingTextLayer();
  std::optional<QString> completeEditing(const QByteArray& png) const;

  bool hasHiddenLayer() const { return hidden_->has_value(); }

 private:
  struct Hidden {
    int id;
    QColor text, background;
  };
  QPointer<EditorCore> editor_;
  Scheduler later_;
  // Shared with the end-of-frame work, which may outlive the controller.
  std::shared_ptr<std::optional<Hidden>> hidden_ = std::make_shared<std::optional<Hidden>>();
};

}  // namespace korvella::image_editor
