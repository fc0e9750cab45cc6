/*
 * Computes a panel's top-left corner in three steps: choose a side, flip once, clamp. The flipped
 * side is not tested again, so the clamp may slide the panel over its anchor.
 */
#include "kvl_design/src/components/context_menu/menu_layout.h"

#include <algorithm>

namespace korvella::design {

QSizeF menuPanelMaxSize(QSizeF overlay, qreal margin) {
  // The floor wins on low overlays: height 80 with margin 24 leaves 32, so 40 is returned.
  return {overlay.width(), std::max<qreal>(40, overlay.height() - 2 * margin)};
}

QPointF menuPanelPosition(const MenuLayoutInput& in) {
  const qreal W = in.overlay.width(), H = in.overlay.height();
  const qreal w = in.panel.width(), h = in.panel.height();
  const QRectF& a = in.anchor;
  const qreal g = in.gap, m = in.margin;
  qreal x = 0, y = 0;
  // Horizontal alignment for the vertical directions, vertical for the side ones: centre, start, end.
  const auto alongX = [&](int kind) {
    return kind == 0 ? a.center().x() - w / 2 : kind == 1 ? a.left() : a.right() - w;
  };
  const auto alongY = [&](int kind) {
    return kind == 0 ? a.center().y() - h / 2 : kind == 1 ? a.top() : a.bottom() - h;
  };
  if (!in.direction) {
    x = a.right() + g;
    if (x + w > W) x = a.left() - w - g;
    const qreal shown = std::min(h, H - 2 * m);
    y = a.top();
    if (shown + a.top() > H - m) y = a.bottom() - h;
  } else {
    const int d = int(*in.direction);
    // Each side lists centre, start, end: bottomRight is 5, and 5 % 3 = 2 aligns the right edges.
    const int kind = d % 3;
    if (d < 3) {
      y = a.top() - h - g;
      if (y < m) y = a.bottom() + g;
      x = alongX(kind);
    } else if (d < 6) {
      y = a.bottom() + g;
      if (y + h > H - m) y = a.top() - h - g;
      x = alongX(kind);
    } else if (d < 9) {
      x = a.left() - w - g;
      if (x < m) x = a.right() + g;
      y = alongY(kind);
    } else {
      x = a.right() + g;
      if (x + w > W - m) x = a.left() - w - g;
      y = alongY(kind);
    }
  }
  // std::clamp needs its upper bound no lower than m: W 300, w 280, m 24 gives -4, raised to 24.
  x = std::clamp(x, m, std::max(m, W - w - m));
  y = std::clamp(y, m, std::max(m, H - h - m));
  return {x, y};
}

QPointF MenuLayout::position(QSizeF overlay, QSizeF panel, QRectF anchor, qreal gap, int direction) const {
  MenuLayoutInput in{overlay, panel, anchor, gap, std::nullopt};
  // An index outside 0 to 11 leaves the direction empty, giving pointer placement.
  if (direction >= 0 && direction <= int(MenuDirection::rightBottom)) in.direction = MenuDirection(direction);
  return menuPanelPosition(in);
}

}  // namespace korvella::design
