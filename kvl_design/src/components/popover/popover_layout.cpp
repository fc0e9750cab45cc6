/*
 * Computes where a popover panel goes from plain rectangles and sizes, without touching any item.
 * calculatePopoverLayout() picks a side, aligns the panel along the target, clamps it to the
 * insets and reports the space left on that side. The helpers rely on the position's number:
 * divided by 3 it gives the side, and the remainder gives the alignment. PopoverPlacement wraps
 * the result in a map for QML.
 */
#include "kvl_design/src/components/popover/popover_layout.h"

#include <algorithm>

namespace korvella::design {

PopoverSide popoverSide(PopoverPosition p) { return PopoverSide(int(p) / 3); }

PopoverPosition flipBySide(PopoverPosition p, PopoverSide side) {
  const PopoverSide own = popoverSide(p);
  const auto opposite = [](PopoverSide s) {
    switch (s) {
      case PopoverSide::up:
        return PopoverSide::down;
      case PopoverSide::down:
        return PopoverSide::up;
      case PopoverSide::left:
        return PopoverSide::right;
      case PopoverSide::right:
        return PopoverSide::left;
    }
    return s;
  };
  if (own != opposite(side)) return p;
  // Position 4 is side 1 (down) with remainder 1; flipped to up (0) it becomes 0 * 3 + 1 = 1, with
  // the same alignment.
  return PopoverPosition(int(side) * 3 + int(p) % 3);
}

qreal alignmentFactor(PopoverPosition p) {
  switch (int(p) % 3) {
    case 0:
      return 0.5;
    case 1:
      return 0;
    default:
      return 1;
  }
}

PopoverLayout calculatePopoverLayout(const PopoverLayoutInput& in) {
  const qreal pw = in.panel.width(), ph = in.panel.height();
  const qreal W = in.window.width(), H = in.window.height();
  const qreal l = in.target.left(), t = in.target.top(), r = in.target.right(), b = in.target.bottom();
  const qreal g = in.gap;
  const QMarginsF& m = in.insets;

  PopoverSide side = popoverSide(in.position);
  const bool upFits = t - g - ph >= m.top(), downFits = b + g + ph <= H - m.bottom();
  const bool leftFits = l - g - pw >= m.left(), rightFits = r + g + pw <= W - m.right();
  // A side gives way only to its opposite, and only when that one has room. If neither fits, the
  // preferred side stays.
  switch (side) {
    case PopoverSide::up:
      if (!upFits && downFits) side = PopoverSide::down;
      break;
    case PopoverSide::down:
      if (!downFits && upFits) side = PopoverSide::up;
      break;
    case PopoverSide::left:
      if (!leftFits && rightFits) side = PopoverSide::right;
      break;
    case PopoverSide::right:
      if (!rightFits && leftFits) side = PopoverSide::left;
      break;
  }
  const PopoverPosition effective = flipBySide(in.position, side);
  const qreal f = alignmentFactor(effective);
  const bool vertical = side == PopoverSide::up || side == PopoverSide::down;

  qreal x = 0, y = 0;
  if (vertical) {
    // The same fraction of target and panel is lined up. For a target from 100 to 140 and a panel
    // 200 wide, factor 0 gives x 100, 0.5 gives 20 and 1 gives -60.
    x = l + (r - l) * f - pw * f;
    y = side == PopoverSide::down ? b + g : t - ph - g;
  } else {
    y = t + (b - t) * f - ph * f;
    x = side == PopoverSide::right ? r + g : l - pw - g;
  }
  const qreal maxX = W - m.right() - pw, maxY = H - m.bottom() - ph;
  // A panel with no room on its side is clamped over its target and cut to maxSize; the next measurement,
  // with the cut size, then finds room.
  const qreal cx = m.left() <= maxX ? std::clamp(x, m.left(), maxX) : m.left();
  const qreal cy = m.top() <= maxY ? std::clamp(y, m.top(), maxY) : m.top();
  PopoverLayout out;
  out.position = effective;
  out.targetOrigin = {l, t};
  out.offset = {cx - l, cy - t};
  // Only the push along the target's edge is reported. An x of -60 clamped to 8 gives -68, which
  // leads from the panel's new place back to the aligned one.
  out.arrowCrossAxisOffset = vertical ? x - cx : y - cy;
  const qreal fullW = W - m.left() - m.right(), fullH = H - m.top() - m.bottom();
  switch (side) {
    case PopoverSide::up:
      // With the target's top at 200, an inset of 10 and a gap of 8, 182 remains above; the other
      // dimension may fill the window between its insets.
      out.maxSize = {fullW, std::max<qreal>(0, t - m.top() - g)};
      break;
    case PopoverSide::down:
      out.maxSize = {fullW, std::max<qreal>(0, H - m.bottom() - b - g)};
      break;
    case PopoverSide::left:
      out.maxSize = {std::max<qreal>(0, l - m.left() - g), fullH};
      break;
    case PopoverSide::right:
      out.maxSize = {std::max<qreal>(0, W - m.right() - r - g), fullH};
      break;
  }
  return out;
}

QVariantMap PopoverPlacement::calculate(QSizeF panel, QRectF target, QSizeF window, qreal insetLeft, qreal insetTop,
                                        qreal insetRight, qreal insetBottom, qreal gap, int position) const {
  // An index out of range becomes the nearest valid one, so -2 reads as 0.
  const int p = std::clamp(position, 0, int(PopoverPosition::rightBottom));
  const PopoverLayout out = calculatePopoverLayout(
      {panel, target, window, QMarginsF(insetLeft, insetTop, insetRight, insetBottom), gap, PopoverPosition(p)});
  const QPointF at = out.targetOrigin + out.offset;
  return {{QStringLiteral("x"), at.x()},
          {QStringLiteral("y"), at.y()},
          {QStringLiteral("position"), int(out.position)},
          {QStringLiteral("maxWidth"), out.maxSize.width()},
          {QStringLiteral("maxHeight"), out.maxSize.height()},
          {QStringLiteral("arrowOffset"), out.arrowCrossAxisOffset}};
}

}  // namespace korvella::design
