// The editor's picture on screen: the image fitted into the item, the zoom viewer's transform on top, the
// layers and the stroke being drawn; the mouse draws in the open paint sub-editor, else selects and moves
// layers (a double click re-edits a text).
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

 public:
  explicit ImageEditorCanvas(QQuickItem* parent = nullptr);

  QObject* editorObject() const { return editor_; }
  void setEditorObject(QObject* editor);
  void paint(QPainter* painter) override;
  // Item coordinates of an image point, and back.
  QTransform imageToItem() const;
  Q_INVOKABLE QPointF mapFromImage(QPointF p) const { return imageToItem().map(p); }

 signals:
  void editorChanged();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  QPointF toImage(QPointF itemPoint) const;
  QPointer<EditorCore> editor_;
  bool enableZoom_ = false;
  std::optional<int> dragging_;
  QPointF dragFrom_;
  std::optional<QPointF> panFrom_;
};

}  // namespace korvella::image_editor
