// A community's initials box drawn by one item: the rounded box and its centred initials, where a Rectangle
// holding a Text cost two items, a text layout and a corner picture per icon. Icons alike (same initials, size,
// colour and corners) share one picture.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/components/painted/painted_row_text.h"

namespace korvella::components {

class InitialsBox : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  // Draws nothing while false: an icon showing its picture keeps the box out of the frame.
  Q_PROPERTY(bool boxShown READ boxShown WRITE setBoxShown NOTIFY boxChanged FINAL)
  Q_PROPERTY(QString boxText READ boxText WRITE setBoxText NOTIFY boxChanged FINAL)
  Q_PROPERTY(QColor boxFill READ boxFill WRITE setBoxFill NOTIFY boxChanged FINAL)
  Q_PROPERTY(qreal boxRadius READ boxRadius WRITE setBoxRadius NOTIFY boxChanged FINAL)
  Q_PROPERTY(QString textFamily READ textFamily WRITE setTextFamily NOTIFY boxChanged FINAL)
  Q_PROPERTY(int textPixelSize READ textPixelSize WRITE setTextPixelSize NOTIFY boxChanged FINAL)
  // Fades the box in its own pixels: an item's opacity below 1 would draw its picture with a faded-picture
  // program of its own, which a frame of full pictures never links.
  Q_PROPERTY(qreal boxOpacity READ boxOpacity WRITE setBoxOpacity NOTIFY boxChanged FINAL)

 public:
  explicit InitialsBox(QQuickItem* parent = nullptr);

  bool boxShown() const { return shown_; }
  const QString& boxText() const { return text_; }
  const QColor& boxFill() const { return fill_; }
  qreal boxRadius() const { return radius_; }
  const QString& textFamily() const { return family_; }
  int textPixelSize() const { return pixelSize_; }
  qreal boxOpacity() const { return opacity_; }

  void setBoxShown(bool v);
  void setBoxText(const QString& v);
  void setBoxFill(const QColor& v);
  void setBoxRadius(qreal v);
  void setTextFamily(const QString& v);
  void setTextPixelSize(int v);
  void setBoxOpacity(qreal v);

  void paint(QPainter* painter) override;

 signals:
  void boxChanged();

 protected:
  void geometryChange(const QRectF& next, const QRectF& old) override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  template <typename T>
  void assign(T& field, const T& value);

  bool shown_ = true;
  QString text_;
  QColor fill_;
  qreal radius_ = 0;
  QString family_;
  int pixelSize_ = 16;
  qreal opacity_ = 1;
};

}  // namespace korvella::components
