// The decorative background a few dialog-like pages put behind their content: three soft colour glows across the
// top of a card with rounded corners. It is blurred on the CPU, once per size, so it shows under every scene-graph
// backend (the software one runs no shaders).
#pragma once

#include <QtGui/QImage>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickPaintedItem>

namespace korvella::components {

// The layer is 300 units wide; `height` in the same units. Drawn at `unitsToPixels` pixels per unit.
QImage renderDialogBackground(qreal height, qreal unitsToPixels = 0.25);

class DialogBackground : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
 public:
  static constexpr qreal kLayerWidth = 300;
  static constexpr qreal kRadius = 12;

  explicit DialogBackground(QQuickItem* parent = nullptr);
  void paint(QPainter* painter) override;

 private:
  QImage layer_;
  qreal layerHeight_ = -1;
};

}  // namespace korvella::components
