// The desktop editor dialog's decisions: the tools and their popovers, palette, sizes, zoom about the window
// centre, reset, the keyboard shortcuts and the finishing flow that returns (and maybe copies) a PNG file.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtCore/QUrl>
#include <QtGui/QColor>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "app/components/image_editor/src/edit_image_controller.h"
#include "app/components/image_editor/src/editor_core.h"
#include "app/pages/edit_image/edit_image_page_base.h"

class QMimeData;

namespace korvella::image_editor {

enum class DesktopEditTool { rect, circle, line, arrow, brush, text, mosaic };
inline constexpr int kDesktopToolCount = 7;
QString toolLabel(DesktopEditTool tool);
int toolGlyph(DesktopEditTool tool);
std::optional<PaintMode> toolPaintMode(DesktopEditTool tool);
// The zoom level as the toolbar shows it.
QString percentText(double scale);
// The viewer's transform after zooming by factor with the window's centre held still; none when the scale
// would not change.
std::optional<QTransform> zoomedAboutCentre(const QTransform& view, double factor, QSizeF window);
// Puts one file on the clipboard as file managers expect it; false when there is no clipboard.
bool copyFileToClipboard(const QString& file);

class EditImageDesktopState : public EditImagePageBase {
  Q_OBJECT
  QML_ELEMENT
  // The dialog's route, found by its page key: its "url" and "action".
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString action READ action WRITE setAction NOTIFY actionChanged FINAL)
  Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QString doneLabel READ doneLabel NOTIFY actionChanged FINAL)
  Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY windowSizeChanged FINAL)
  Q_PROPERTY(int activeTool READ activeTool NOTIFY changed FINAL)
  Q_PROPERTY(int popoverTool READ popoverTool NOTIFY changed FINAL)
  Q_PROPERTY(bool isCompleting READ isCompleting NOTIFY changed FINAL)
  Q_PROPERTY(double fontSize READ fontSize NOTIFY changed FINAL)
  Q_PROPERTY(QColor selectedColor READ selectedColor NOTIFY changed FINAL)
  Q_PROPERTY(double strokeWidth READ strokeWidth NOTIFY changed FINAL)
  Q_PROPERTY(QString percentText READ percent NOTIFY changed FINAL)
  Q_PROPERTY(bool rendering READ rendering NOTIFY changed FINAL)
  Q_PROPERTY(bool textOpen READ textOpen NOTIFY changed FINAL)
  Q_PROPERTY(QString editingText READ editingText WRITE setEditingText NOTIFY changed FINAL)
  Q_PROPERTY(QColor textColor READ textColor NOTIFY changed FINAL)
  Q_PROPERTY(double textPixelSize READ textPixelSize NOTIFY changed FINAL)
  Q_PROPERTY(int historyPointer READ historyPointer NOTIFY changed FINAL)
  Q_PROPERTY(bool hasSource READ hasSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(QStringList toolLabels READ toolLabels CONSTANT FINAL)
  Q_PROPERTY(QVariantList toolGlyphs READ toolGlyphs CONSTANT FINAL)

 public:
  explicit EditImageDesktopState(QObject* parent = nullptr);
  ~EditImageDesktopState() override;

  void setAction(const QString& action) override;
  QString doneLabel() const;
  QSizeF windowSize() const { return window_; }
  void setWindowSize(QSizeF size);
  int activeTool() const { return active_ ? int(*active_) : -1; }
  int popoverTool() const;
  bool isCompleting() const { return completing_; }
  double fontSize() const { return fontSize_; }
  QColor selectedColor() const { return color_; }
  double strokeWidth() const;
  QString percent() const;
  bool rendering() const { return editor_->rendering(); }
  bool textOpen() const { return editor_->textOpen(); }
  QString editingText() const { return editor_->text(); }
  void setEditingText(const QString& text) { editor_->setText(text); }
  QColor textColor() const { return editor_->textColor(); }
  double textPixelSize() const { return editor_->fontScale() * kTextBaseSize; }
  int historyPointer() const { return editor_->historyPointer(); }
  // The editor's own layer keys (scale and turn the selected layer).
  Q_INVOKABLE bool handleLayerKey(int key) { return editor_->handleLayerKey(key); }
  QStringList toolLabels() const;
  QVariantList toolGlyphs() const;

  Q_INVOKABLE void clickTool(int tool);
  Q_INVOKABLE void reset();
  Q_INVOKABLE void selectColor(const QColor& color);
  Q_INVOKABLE void selectFontSize(double size);  // 0: none
  Q_INVOKABLE void selectThickness(double width);
  Q_INVOKABLE void zoom(double factor);
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  // True when the key press was a shortcut of the page; typing in a text input never is.
  Q_INVOKABLE bool handleKeyEvent(int key, int modifiers, bool pressOrRepeat, bool inTextInput);
  Q_INVOKABLE void finish();
  Q_INVOKABLE void close();
  void copyFileToClipboardIfNeeded(const QString& file);

  // Seam for tests: the clipboard.
  std::function<bool(const QString& file)> clipboard = copyFileToClipboard;

 signals:
  void changed();
  void actionChanged();
  void windowSizeChanged();

 private:
  void onCompleted(const QByteArray& png);
  void onRenderFailed();

  QSizeF window_{1440, 900};
  std::optional<DesktopEditTool> active_;
  bool completing_ = false;
  double fontSize_ = kTextBaseSize;
  QColor color_ = QColor::fromRgba(kInitialColor);
};

}  // namespace korvella::image_editor
