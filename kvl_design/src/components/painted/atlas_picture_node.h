// Under a hardware renderer a painted item's own node keeps a texture of its own, and the renderer merges no two
// draws of different textures: every such item costs the frame a draw of its own, and with it the driver's state
// for that draw (on the software GL driver a 64 KiB block per draw while the frame is shown). This node paints the
// item as that node does, through the item's paint() on a clear picture of its whole-pixel size, but puts the
// picture in the window's shared texture atlas: pictures of a list's rows, or of a rail's icons, then draw as one
// batch, with any atlas image beside them that nothing else overlaps between them.
#pragma once

class QSGNode;
class QQuickPaintedItem;

namespace korvella::design {

// The node for `item` under a hardware renderer, painted now through the item's paint(); null when the item has no
// window or no whole pixel. A picture too large for the atlas gets a texture of its own, as before. The item's fill
// colour, antialiasing and smoothing are honoured as its own node honours them.
QSGNode* atlasPictureNode(QQuickPaintedItem& item, QSGNode* old);

}  // namespace korvella::design
