// The control bar's panel: the rounded rectangle behind the call's buttons, in the theme's primary scrim at half
// alpha. Painted as the software scene's rectangle node paints one, from a corner picture shared by every panel of
// that colour: a Rectangle drew its own corner pixmap on its first frame and read its colour through four theme
// lookups. The theme is the nearest one already made above it, followed as the control faces follow theirs.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>

#include "kvl_design/src/theme/theme_follow.h"

namespace korvella::call {

class ControlPanelFace : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged FINAL)
  // As drawn: the scrim at half alpha.
  Q_PROPERTY(QColor color READ color NOTIFY colorChanged FINAL)
 public:
  explicit ControlPanelFace(QQuickItem* parent = nullptr);

  qreal radius() const { return radius_; }
  void setRadius(qreal radius);
  QColor color() const { return color_; }

  void paint(QPainter* painter) override;
  void componentComplete() override;

 signals:
  void radiusChanged();
  void colorChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  struct Scene;
  Scene scene() const;
  void rethemed();
  void followTokens();

  qreal radius_ = 0;
  QColor color_;
  mutable QImage corner_;
  mutable QColor cornerColor_;
  mutable int cornerRadius_ = -1;
  design::ThemeSource theme_;
};

}  // namespace korvella::call
