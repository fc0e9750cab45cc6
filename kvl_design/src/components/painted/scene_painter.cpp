#include "kvl_design/src/components/painted/scene_painter.h"

#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

namespace korvella::design {

QPainter* scenePainter(QQuickWindow* window, const QSGRenderNode& node, const QSGRenderNode::RenderState* state) {
  auto* painter = static_cast<QPainter*>(
      window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
  if (!painter) return nullptr;
  painter->setTransform(QTransform());
  if (const QRegion* clip = state->clipRegion(); clip && !clip->isEmpty())
    painter->setClipRegion(*clip, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  painter->setTransform(node.matrix()->toTransform());
  painter->setOpacity(node.inheritedOpacity());
  return painter;
}

}  // namespace korvella::design
