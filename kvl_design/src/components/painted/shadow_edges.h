// The soft shadow around an opaque rounded box under the software renderer, as one painted item: the parts of the
// shadow the box leaves showing, drawn as KvlShadowBox's stack of soft edges draws them (its stacked rectangles
// cut into the bands around the box), from pictures shared by every box of the same size and shadow. The item is
// as large as the box and draws past its edges; the box itself is drawn above it by its owner. Under another
// renderer it draws nothing: the owner's shader shadow stands there.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QImage>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

#include <vector>

#include "kvl_design/src/design_token/token_base.h"

namespace korvella::design {

class ShadowEdges : public QQuickPaintedItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(KvlShadowEdges)
  Q_PROPERTY(korvella::design::BoxShadow shadow READ shadow WRITE setShadow NOTIFY changed FINAL)
  // The box's corner radius.
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed FINAL)

 public:
  // The soft edges stacked, each a sixth of the shadow's alpha.
  static constexpr int kEdges = 8;

  explicit ShadowEdges(QQuickItem* parent = nullptr);

  BoxShadow shadow() const { return shadow_; }
  void setShadow(const BoxShadow& value);
  qreal radius() const { return radius_; }
  void setRadius(qreal value);

  // The bands of the shadow around a box of `size`, each with its place relative to the box's top left, at the
  // pixel ratio.
  struct Band {
    QPointF at;
    QImage picture;
  };
  static std::vector<Band> bands(const BoxShadow& shadow, QSizeF size, qreal radius, qreal dpr);

  void paint(QPainter* painter) override;

 signals:
  void changed();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& next, const QRectF& old) override;

 private:
  BoxShadow shadow_;
  qreal radius_ = 0;
};

}  // namespace korvella::design
