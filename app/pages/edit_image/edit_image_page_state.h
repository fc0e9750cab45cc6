// The phone layout's full-page editor: a bottom bar of emoji, paint, blur, crop and text, undo and redo of
// whichever editor is open, the crop sub-editor's presets and turns, and a finish that saves the picture to
// the photo library or, for a shared picture, offers to forward or save it.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QUrl>
#include <QtGui/QColor>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/components/image_editor/src/edit_image_controller.h"
#include "app/components/image_editor/src/editor_core.h"
#include "app/pages/edit_image/edit_image_page_base.h"

namespace korvella::image_editor {

enum class MobileEditTool { emoji, paint, blur, cropRotate, text };
inline constexpr int kMobileToolCount = 5;
int mobileToolGlyph(MobileEditTool tool);
ToolKind mobileToolKind(MobileEditTool tool);
// Only paint and blur show the selected look while chosen.
bool mobileToolHighlighted(MobileEditTool tool, std::optional<MobileEditTool> active);
// The photo library's stand-in: the media picker's library folder. The title is reduced to a base name and the file
// is created anew, never over another; the path, or nothing after a failure.
std::optional<QString> saveToPhotoLibrary(const QByteArray& png, const QString& title, const QString& folder);
// The library's title for a picture: the last path segment of its address.
QString photoTitle(const QString& url);

class EditImagePageState : public EditImagePageBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString action READ action WRITE setAction NOTIFY sourceChanged FINAL)
  Q_PROPERTY(bool hasSource READ hasSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(int activeMode READ activeMode NOTIFY changed FINAL)
  Q_PROPERTY(int openSubEditor READ openSubEditor NOTIFY changed FINAL)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed FINAL)
  Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed FINAL)
  Q_PROPERTY(bool showBrush READ showBrush NOTIFY changed FINAL)
  Q_PROPERTY(bool showSlider READ showSlider NOTIFY changed FINAL)
  Q_PROPERTY(double strokeWidth READ strokeWidth NOTIFY changed FINAL)
  Q_PROPERTY(QColor paintColor READ paintColor NOTIFY changed FINAL)
  Q_PROPERTY(QString editingText READ editingText WRITE setEditingText NOTIFY changed FINAL)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed FINAL)
  Q_PROPERTY(double cropRatio READ cropRatio NOTIFY changed FINAL)
  Q_PROPERTY(bool showRatios READ showRatios NOTIFY changed FINAL)
  Q_PROPERTY(bool rendering READ rendering NOTIFY changed FINAL)
  Q_PROPERTY(int historyPointer READ historyPointer NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList toolGlyphs READ toolGlyphs CONSTANT FINAL)
  Q_PROPERTY(QVariantList cropPresets READ cropPresetList CONSTANT FINAL)
  // Where "Save" puts pictures; empty: the user's pictures folder.
  Q_PROPERTY(QString photoFolder MEMBER photoFolder FINAL)

 public:
  explicit EditImagePageState(QObject* parent = nullptr);
  ~EditImagePageState() override;

  void setAction(const QString& action) override;
  int activeMode() const { return active_ ? int(*active_) : -1; }
  int openSubEditor() const { return int(editor_->openSubEditor()); }
  bool canUndo() const;
  bool canRedo() const;
  bool showBrush() const { return editor_->paintOpen() && editor_->paintMode() == PaintMode::freeStyle; }
  bool showSlider() const { return showBrush(); }
  double strokeWidth() const { return editor_->strokeWidth(); }
  QColor paintColor() const { return editor_->paintColor(); }
  QString editingText() const { return editor_->text(); }
  void setEditingText(const QString& text) { editor_->setText(text); }
  QColor textColor() const { return editor_->textColor(); }
  double cropRatio() const { return editor_->cropRatio(); }
  bool showRatios() const { return showRatios_; }
  bool rendering() const { return editor_->rendering(); }
  int historyPointer() const { return editor_->historyPointer(); }
  QVariantList toolGlyphs() const;
  QVariantList cropPresetList() const;

  Q_INVOKABLE void tapTool(int tool);
  Q_INVOKABLE bool highlighted(int tool) const;
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  Q_INVOKABLE void setStrokeWidth(double width) { editor_->setStrokeWidth(width); }
  Q_INVOKABLE void setPaintColor(const QColor& color) { editor_->setPaintColor(color); }
  Q_INVOKABLE void setTextColor(const QColor& color) { editor_->setTextColor(color); }
  Q_INVOKABLE void doneText() { editor_->doneText(); }
  // The sticker sheet's pick: the emoji's picture as a layer in the middle of the picture, 100 x 100 on screen
  // (`imageUnitsPerPoint`: how many picture pixels one screen point shows). Names outside the set are ignored.
  Q_INVOKABLE void addEmoji(const QString& name, double imageUnitsPerPoint = 1);
  Q_INVOKABLE void closeSticker();
  // Crop sub-editor.
  Q_INVOKABLE void toggleRatios();
  Q_INVOKABLE void selectCropRatio(double ratio);
  Q_INVOKABLE bool cropPresetSelected(double ratio) const;
  Q_INVOKABLE void rotateLeft() { editor_->rotateLeft(); }
  Q_INVOKABLE void applyCrop() { editor_->doneCrop(); }
  Q_INVOKABLE void applyCropAndFinish();
  // The close button leaves at once, whatever sub-editor is open.
  Q_INVOKABLE void close() { pop(QString()); }
  // The system back action: a sub-editor closes; an untouched picture leaves; otherwise true, and the page
  // asks before leaving.
  Q_INVOKABLE bool back();
  Q_INVOKABLE void finish();
  // The share sheet's entries.
  Q_INVOKABLE void forward();
  Q_INVOKABLE void saveShared();

  // Seam for tests: the forward sheet.
  QString photoFolder;
  std::function<QCoro::Task<>(QString file)> forwardFile;

 signals:
  void changed();
  // The finished picture of a shared edit is ready: the page offers Forward and Save.
  void shareRequested();

 private:
  QCoro::Task<> forwardEdited(QString file);
  void onCompleted(const QByteArray& png);
  std::optional<QString> saveToGallery(const QByteArray& png);

  std::optional<MobileEditTool> active_;
  bool showRatios_ = false;
  QByteArray finished_;
};

}  // namespace korvella::image_editor
