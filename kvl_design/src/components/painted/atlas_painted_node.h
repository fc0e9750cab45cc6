// A painted item's picture in the window's shared texture atlas, under a hardware renderer. QQuickPaintedItem's own
// node gives every item a texture of its own: a list's rows then draw one texture after another and never share a
// draw, and the software GL driver keeps a block of state for each draw of the frame on screen. Pictures in the
// atlas are one texture, so the renderer merges neighbouring rows' pictures into one draw. The picture is painted
// as QQuickPaintedItem paints it, so it looks the same, and is not kept once uploaded.
#pragma once

class QQuickPaintedItem;
class QSGNode;

namespace korvella::design {

// The node of `item` with its picture painted afresh; null for an empty item. For updatePaintNode under any renderer
// but the software one. A picture too large for the atlas gets a texture of its own.
QSGNode* updateAtlasPaintedNode(QQuickPaintedItem& item, QSGNode* old);

}  // namespace korvella::design
