// Under the software renderer a painted item's own node copies its whole picture again on every repaint. This
// node keeps the item's picture, repainted only when the item asks for an update, and draws it straight with the
// scene's painter.
#pragma once

class QSGNode;
class QQuickPaintedItem;

namespace korvella::design {

// The node for `item` under the software renderer, painted through the item's paint(); null under any other
// renderer, where the caller keeps QQuickPaintedItem's own node.
QSGNode* softwarePictureNode(QQuickPaintedItem& item, QSGNode* old);

}  // namespace korvella::design
