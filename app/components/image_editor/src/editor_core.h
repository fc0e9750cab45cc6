// Our own image editor: the picture with movable layers on top, a paint, text, crop and sticker
// sub-editor that open over it, a history of layer states (never bitmaps) and a QPainter renderer.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QTransform>

#include <optional>

class QPainter;

namespace korvella::image_editor {

inline constexpr int kMaxHistory = 1000;
inline constexpr int kMaxOutputSide = 2000;
inline constexpr double kTextBaseSize = 24;
inline constexpr QRgb kInitialColor = 0xFFE53935;
inline constexpr double kDesktopStrokeWidth = 8;
inline constexpr double kMobileStrokeWidth = 10;
inline constexpr double kStickerSize = 100;

enum class PaintMode { moveAndZoom, freeStyle, arrow, line, rect, circle, blur };
// The tool kinds the pages open, as the sub-editors are named.
enum class ToolKind { paint, text, cropRotate, blur, emoji, other };
enum class SubEditor { none, paint, text, crop, sticker };

struct Layer {
  enum class Kind { paint, text, sticker };
  int id = 0;
  Kind kind = Kind::paint;
  PaintMode mode = PaintMode::freeStyle;
  QColor color;
  double width = kDesktopStrokeWidth;
  QVector<QPointF> points;  // image coordinates
  QString text;
  QColor textColor;
  QColor background;
  double fontScale = 1;
  QString asset;
  QPointF offset;  // where a text or sticker is centred, image coordinates
  double scale = 1;
  double rotation = 0;  // degrees
  bool operator==(const Layer&) const = default;
};

struct EditorState {
  QVector<Layer> layers;
  bool filtered = false;
  double cropRatio = -1;  // negative: free, no crop
  int quarterTurns = 0;   // counter-clockwise
  bool operator==(const EditorState&) const = default;
};

// A text rounded up to one decimal, as the text sub-editor keeps its scale.
double roundScaleUp(double scale);

// The centred part of a picture of the size that a crop ratio keeps (all of it when free).
QRect cropRect(QSize size, double ratio);
// The finished picture: all layers over the source, cropped and turned, fitted into 2000 x 2000.
QImage renderImage(const QImage& source, const EditorState& state);
QByteArray encodePng(const QImage& image);
// The layers in image coordinates; a blur stroke shows the source pixelated beneath it.
void drawLayers(QPainter& painter, const QImage& source, const QVector<Layer>& layers);

// A text or picture layer's box in its own coordinates, centred on the origin, and where the layer puts it.
QRectF layerFrame(const Layer& layer);
QTransform layerTransform(const Layer& layer);
// What a drag of a layer's corner from `from` to `to` about `centre` does: the scale factor and the turn in degrees.
struct LayerTurn {
  double factor = 1;
  double degrees = 0;
};
LayerTurn turnAbout(QPointF centre, QPointF from, QPointF to);
// A move or a turn applied to one layer, as the history records it and as a drag previews it.
void applyMove(Layer& layer, QPointF delta);
void applyTurn(Layer& layer, LayerTurn turn);

class EditorCore : public QObject {
  Q_OBJECT

 public:
  explicit EditorCore(QObject* parent = nullptr);

  void setImage(const QImage& image);
  const QImage& image() const { return image_; }
  void setInitialStrokeWidth(double width) { initialWidth_ = width; }

  // Main editor.
  const EditorState& current() const { return history_[pointer_]; }
  const QVector<EditorState>& history() const { return history_; }
  int historyPointer() const { return pointer_; }
  bool canUndo() const { return pointer_ > 0; }
  bool canRedo() const { return pointer_ < history_.size() - 1; }
  void undo();
  void redo();
  const QVector<Layer>& layers() const { return current().layers; }
  std::optional<Layer> layer(int id) const;
  // Colours of a layer changed outside the history (hiding a text layer while it is re-edited).
  void setLayerColors(int id, QColor text, QColor background);
  void removeAllLayers();
  void clearFilters();
  int selectedLayer() const { return selected_; }
  void selectLayer(int id);
  std::optional<int> layerAt(QPointF imagePoint) const;
  void moveLayer(int id, QPointF delta);
  void transformLayer(int id, double scaleFactor, double rotationDelta);
  // The layer keys of the editor: plus, minus, Page Up/Down and up/down scale, left/right rotate.
  bool handleLayerKey(int key);
  // A picture layer (an emoji's image) centred at `at`; `scale` turns its 100 x 100 into image units.
  void addSticker(const QString& asset, QPointF at, double scale = 1);
  // One step; the layer is no longer selected.
  void removeLayer(int id);

  // The zoom viewer (window from image coordinates); the paint sub-editor's viewer follows it.
  QTransform viewTransform() const { return view_; }
  void setViewTransform(const QTransform& t);
  double viewScale() const;

  SubEditor openSubEditor() const { return open_; }
  bool subEditorOpen() const { return open_ != SubEditor::none; }

  // Paint sub-editor: strokes of its own with a pointer; done adds them to the main editor as one step.
  void openPaint();
  bool paintOpen() const { return open_ == SubEditor::paint; }
  PaintMode paintMode() const { return paintMode_; }
  void setPaintMode(PaintMode mode);
  QColor paintColor() const { return paintColor_; }
  void setPaintColor(QColor c);
  double strokeWidth() const { return strokeWidth_; }
  void setStrokeWidth(double w);
  int paintPointer() const { return paintPointer_; }
  bool paintCanRedo() const { return paintPointer_ < strokes_.size(); }
  void paintUndo();
  void paintRedo();
  void beginStroke(QPointF imagePoint);
  void extendStroke(QPointF imagePoint);
  void endStroke();
  const QVector<Layer>& strokes() const { return strokes_; }
  const std::optional<Layer>& liveStroke() const { return live_; }
  void donePaint();

  // Text sub-editor, for a new text or to re-edit a text layer.
  void openText(std::optional<int> layerId = std::nullopt);
  bool textOpen() const { return open_ == SubEditor::text; }
  std::optional<int> textLayerId() const { return textLayer_; }
  QString text() const { return text_; }
  void setText(const QString& t);
  QColor textColor() const { return textColor_; }
  void setTextColor(QColor c);
  double fontScale() const { return fontScale_; }
  void setFontScale(double s);
  void doneText();

  // Crop sub-editor: ratio and turns with a history of their own; applying adds one main step.
  void openCrop();
  bool cropOpen() const { return open_ == SubEditor::crop; }
  const EditorState& cropState() const { return cropHistory_[cropPointer_]; }
  double cropRatio() const { return cropState().cropRatio; }
  void setCropRatio(double ratio);
  void rotateLeft();
  int cropPointer() const { return cropPointer_; }
  int cropHistoryLength() const { return cropHistory_.size(); }
  void cropUndo();
  void cropRedo();
  void doneCrop();

  void openSticker();
  void closeSubEditor();

  // Renders on a worker thread and answers with finished(png) or failed().
  void finish();
  bool rendering() const { return rendering_; }
  // Tests inject a renderer that fails.
  void setRenderFailure(bool fail) { failRender_ = fail; }

 signals:
  void rebuild();
  void subEditorOpened(korvella::image_editor::SubEditor which);
  void subEditorClosed(korvella::image_editor::SubEditor which);
  void renderingChanged();
  void finished(const QByteArray& png);
  void failed();

 private:
  void push(EditorState next);
  void open(SubEditor which);
  void closeOpen();
  int nextId() { return ++lastId_; }

  QImage image_;
  QVector<EditorState> history_{EditorState{}};
  int pointer_ = 0;
  int selected_ = 0;
  int lastId_ = 0;
  QTransform view_;
  SubEditor open_ = SubEditor::none;
  double initialWidth_ = kDesktopStrokeWidth;

  PaintMode paintMode_ = PaintMode::freeStyle;
  QColor paintColor_{QColor::fromRgba(kInitialColor)};
  double strokeWidth_ = kDesktopStrokeWidth;
  QVector<Layer> strokes_;
  int paintPointer_ = 0;
  std::optional<Layer> live_;

  std::optional<int> textLayer_;
  QString text_;
  QColor textColor_{QColor::fromRgba(kInitialColor)};
  double fontScale_ = 1;

  QVector<EditorState> cropHistory_{EditorState{}};
  int cropPointer_ = 0;

  bool rendering_ = false;
  bool failRender_ = false;
};

}  // namespace korvella::image_editor
