// The editor's picture on screen: the image fitted into the item, the zoom viewer's transform on top, the
// layers and the stroke being drawn; the mouse draws in the open paint sub-editor, else selects and moves
// layers (a double click re-edits a text). A selected layer's frame has a remove button at its top-left corner,
// a turn-and-scale grip at its bottom-right one and, on a text, an edit button at its top-right one.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QPointer>
#include <QtQuick/QQuickPaintedItem>

#include "app/components/image_editor/src/editor_core.h"

namespace korvella::image_editor {

class ImageEditorCanvas : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* editor READ editorObject WRITE setEditorObject NOTIFY editorChanged FINAL)
  Q_PROPERTY(bool enableZoom MEMBER enableZoom_ FINAL)
  // The selection frame and its corner buttons, from the page's theme.
  Q_PROPERTY(QColor frameColor MEMBER frameColor_ FINAL)
  Q_PROPERTY(QColor buttonColor MEMBER buttonColor_ FINAL)
  Q_PROPERTY(QColor buttonIconColor MEMBER buttonIconColor_ FINAL)

 public:
  explicit ImageEditorCanvas(QQuickItem* parent = nullptr);

  QObject* editorObject() const { return editor_; }
  void setEditorObject(QObject* editor);
  void paint(QPainter* painter) override;
  // Item coordinates of an image point, and back.
  QTransform imageToItem() const;
  Q_INVOKABLE QPointF mapFromImage(QPointF p) const { return imageToItem().map(p); }
  // Item coordinates of the selected layer's remove button and turn grip (nothing selected: the origin).
  Q_INVOKABLE QPointF removeButtonPoint() const { return corner(Corner::remove); }
  Q_INVOKABLE QPointF turnGripPoint() const { return corner(Corner::turn); }
  Q_INVOKABLE QPointF editButtonPoint() const { return corner(Corner::edit); }
  static constexpr double kButtonRadius = 14;

 signals:
  void editorChanged();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  enum class Grip { move, turn };
  enum class Corner { remove, turn, edit };
  QPointF toImage(QPointF itemPoint) const;
  // Where a corner button of the selected layer sits; the origin when there is none (the edit button on texts only).
  QPointF corner(Corner which) const;
  // The dragged layer as it would be if the drag ended at `dragTo_`.
  void previewDrag(Layer& layer) const;
  QPointer<EditorCore> editor_;
  bool enableZoom_ = false;
  QColor frameColor_{0xFF5865F2};
  QColor buttonColor_{0xFF2B2D31};
  QColor buttonIconColor_{0xFFDBDEE1};
  std::optional<int> dragging_;
  Grip grip_ = Grip::move;
  QPointF dragFrom_;
  QPointF dragTo_;
  std::optional<QPointF> panFrom_;
};

}  // namespace korvella::image_editor
