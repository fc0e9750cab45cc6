/*
 * Draws a button as one painted item and turns pointer and keyboard events into hovered, pressed
 * and visual focus states and a click. Property setters that affect measurement go through
 * relayout(), which fills the cached text lines and sets the implicit size; face() then gathers
 * those lines, the colours and the positions into one value for drawing. State changes do not
 * repaint by themselves: statesChanged lets the view compute new colours, and setColors()
 * schedules the repaint. Nothing is measured until the component is complete.
 */
#include "kvl_design/src/components/button/light_button.h"

#include <QtCore/QtMath>
#include <QtGui/QCursor>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGRendererInterface>

#include "kvl_design/src/components/painted/atlas_picture_node.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::design {

// What the button draws: a Rectangle's rounded fill with its border inside the edge, then the label.
struct LightButtonFace {
  QSizeF size;
  qreal radius = 0;
  QColor fill, border, foreground;
  qreal borderWidth = 0;
  QPointF labelAt;
  ElidedLine line;
  QPointF leadingAt;
  ElidedLine leading;

  // A pen is centred on its path, so the outline is inset by half the border width to keep the
  // stroke inside the item. The corner radius shrinks by the same half: width 2 and radius 8 give
  // an inset of 1 and a path radius of 7, so the outer edge still curves at 8.
  void draw(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(QPointF(0, 0), size);
    if (borderWidth > 0 && border.alpha() > 0) {
      const qreal half = borderWidth / 2;
      painter.setPen(QPen(border, borderWidth));
      painter.setBrush(fill.alpha() > 0 ? QBrush(fill) : QBrush());
      const qreal r = qMax<qreal>(0, radius - half);
      painter.drawRoundedRect(box.adjusted(half, half, -half, -half), r, r);
    } else if (fill.alpha() > 0) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(fill);
      painter.drawRoundedRect(box, radius, radius);
    }
    painter.setBrush(QBrush());
    line.draw(painter, labelAt, foreground);
    if (!leading.text().isEmpty()) leading.draw(painter, leadingAt, foreground);
  }
};

namespace {

// Where anchors.centerIn puts an item `extent` long in `room`: an odd whole length leans to the start, as
// centred items are aligned to whole pixels.
qreal centred(qreal room, qreal extent) {
  // In a room of 40, an extent of 16 starts at 12, while 17 counts as 18 and starts at 11 rather
  // than 11.5.
  const qreal half = (int(extent) % 2) ? (extent + 1) / 2 : extent / 2;
  return room / 2 - half;
}

bool fromKeyboard(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

}  // namespace

// The geometry is looked up from the default size and type, so those two members must stay
// declared before geometry_.
LightButton::LightButton(QQuickItem* parent) : QQuickPaintedItem(parent), geometry_(buttonGeometry(size_, type_)) {
  setAntialiasing(true);
  setAcceptHoverEvents(true);
  setAcceptedMouseButtons(Qt::LeftButton);
  setActiveFocusOnTab(true);
  setCursor(Qt::PointingHandCursor);
}

void LightButton::setLabel(const QString& label) {
  if (label == label_) return;
  label_ = label;
  relayout();
  emit labelChanged();
}

void LightButton::setCodePoint(int codePoint) {
  if (codePoint == codePoint_) return;
  codePoint_ = codePoint;
  relayout();
  emit labelChanged();
}

void LightButton::setLeadingGlyph(int codePoint) {
  if (codePoint == leadingGlyph_) return;
  leadingGlyph_ = codePoint;
  relayout();
  emit labelChanged();
}

void LightButton::setGlyphShown(bool shown) {
  if (shown == glyphShown_) return;
  glyphShown_ = shown;
  // A repaint is enough, since relayout() does not read this flag; face() leaves the glyph out.
  update();
  emit labelChanged();
}

void LightButton::setFocusOnPress(bool on) {
  if (on == focusOnPress_) return;
  focusOnPress_ = on;
  emit focusOnPressChanged();
}

void LightButton::setSize(int size) { setGeometryKey(size_, size); }
void LightButton::setType(int type) { setGeometryKey(type_, type); }

// `key` refers to size_ or type_ and must be written before the lookup, which reads both.
void LightButton::setGeometryKey(int& key, int value) {
  if (key == value) return;
  key = value;
  geometry_ = buttonGeometry(size_, type_);
  relayout();
  emit geometryChanged();
}

void LightButton::setColors(const ButtonColors& c) {
  if (c == colors_) return;
  colors_ = c;
  update();
  emit colorsChanged();
}

void LightButton::componentComplete() {
  QQuickPaintedItem::componentComplete();
  relayout();
}

// Setting the implicit size can resize an item that has no explicit width, which enters here again
// through geometryChange(). That settles only while the natural width does not depend on the width
// given for eliding.
void LightButton::relayout() {
  if (!isComponentComplete()) return;
  // A code point takes precedence: the label and the leading glyph are not measured.
  if (codePoint_ > 0) {
    const auto size = static_cast<ButtonSize>(size_);
    line_.setIconGlyph(codePoint_, int(iconButtonIconSize(size)));
    setImplicitSize(iconButtonEdge(size), iconButtonEdge(size));
    update();
    return;
  }
  const qreal reserve = leadingReserve();
  if (leadingGlyph_ > 0)
    leadingLine_.setIconGlyph(leadingGlyph_, int(geometry_.iconSize));
  else
    leadingLine_ = ElidedLine();
  line_.set(label_, geometry_.font, qMax<qreal>(0, width() - 2 * geometry_.padding - reserve));
  // With the default label size 14 and line height 1.43 this is 20.02, rounded to 20.
  const qreal lineBox = qRound(geometry_.labelSize * geometry_.labelLineHeight);
  setImplicitSize(qMax(geometry_.minWidth, line_.naturalWidth() + 2 * geometry_.padding + reserve),
                  qMax(geometry_.minHeight, lineBox));
  update();
}

void LightButton::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) relayout();
}

// Centred in the room between the paddings, as a Text filling that room centres its one line.
QPointF LightButton::labelPosition() const {
  if (codePoint_ > 0) return {centred(width(), line_.naturalWidth()), centred(height(), line_.height())};
  const qreal reserve = leadingReserve();
  const qreal room = qMax<qreal>(0, width() - 2 * geometry_.padding - reserve);
  // With width 120, padding 16 and reserve 24 the room is 64; a 40 wide label starts at 16 + 24 +
  // 12 = 52. A label wider than the room starts right after the reserve.
  const qreal shown = qMin(line_.naturalWidth(), room);
  return {geometry_.padding + reserve + (room - shown) / 2, (height() - line_.height()) / 2};
}

qreal LightButton::leadingReserve() const {
  if (leadingGlyph_ <= 0 || codePoint_ > 0) return 0;
  return geometry_.iconSize + (label_.isEmpty() ? 0 : geometry_.iconSpacing);
}

qreal LightButton::radius() const {
  const qreal r = geometry_.hasShape() ? geometry_.radius : height() / 2;
  // The cap keeps corners from overlapping: a 100 by 40 button with radius 24 gets 20.
  return qMin(r, qMin(width(), height()) / 2);
}

LightButtonFace LightButton::face() const {
  const bool icon = codePoint_ > 0;
  // Positional initialisation follows the field order of LightButtonFace; the three colours share
  // a type, so a swap would still compile.
  LightButtonFace face{size(),
          radius(),
          colors_.fill,
          colors_.border,
          colors_.foreground,
          icon ? 0 : colors_.borderWidth,
          labelPosition(),
          icon && !glyphShown_ ? ElidedLine() : line_};
  if (leadingReserve() > 0 && glyphShown_) {
    // Its icon box stands just before the label, centred on the button's height; the glyph centred in the box.
    const qreal size = geometry_.iconSize;
    const QPointF box(face.labelAt.x() - leadingReserve(), (height() - size) / 2);
    face.leadingAt = box + QPointF((size - leadingLine_.naturalWidth()) / 2, (size - leadingLine_.height()) / 2);
    face.leading = leadingLine_;
  }
  return face;
}

void LightButton::paint(QPainter* painter) { face().draw(*painter); }

QSGNode* LightButton::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // A null result means this path made no node, and the atlas picture takes over with the same old
  // node.
  if (QSGNode* node =
          updateScenePaintedNode<LightButtonFace>(window(), old, [&](LightButtonFace& out) { out = face(); }))
    return node;
  Q_UNUSED(data);
  return atlasPictureNode(*this, old);
}

// Callers pass the current value for each state they leave alone, so one event gives at most one
// signal.
void LightButton::setStates(bool hovered, bool pressed, bool visualFocus) {
  if (hovered == hovered_ && pressed == pressed_ && visualFocus == visualFocus_) return;
  hovered_ = hovered;
  pressed_ = pressed;
  visualFocus_ = visualFocus;
  emit statesChanged();
}

void LightButton::hoverEnterEvent(QHoverEvent* event) {
  setStates(isEnabled(), pressed_, visualFocus_);
  event->accept();
}

void LightButton::hoverLeaveEvent(QHoverEvent* event) {
  setStates(false, pressed_, visualFocus_);
  event->accept();
}

void LightButton::mousePressEvent(QMouseEvent* event) {
  // Taking focus runs focusInEvent() first, so the next line reads the visual focus it has just
  // updated.
  if (focusOnPress_ && !hasActiveFocus()) forceActiveFocus(Qt::MouseFocusReason);
  setStates(hovered_, true, visualFocus_);
  event->accept();
}

void LightButton::mouseReleaseEvent(QMouseEvent* event) {
  // Read before the state is cleared. A release outside the button ends the press without a click,
  // and click handlers already see it unpressed.
  const bool wasPressed = pressed_;
  setStates(hovered_, false, visualFocus_);
  event->accept();
  if (wasPressed && contains(event->position())) emit clicked();
}

// Losing the grab, for instance to a Flickable that starts dragging, cancels the press without a
// click.
void LightButton::mouseUngrabEvent() { setStates(hovered_, false, visualFocus_); }

// Space presses and releases the button, as it does a KvlButton.
void LightButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space) return QQuickPaintedItem::keyPressEvent(event);
  // Repeats of a held Space are consumed but change nothing.
  if (!event->isAutoRepeat()) {
    spacePressed_ = true;
    setStates(hovered_, true, visualFocus_);
  }
  event->accept();
}

void LightButton::keyReleaseEvent(QKeyEvent* event) {
  // A release counts only if its press arrived here, so Space pressed on another item before focus
  // moved does not click.
  if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !spacePressed_)
    return QQuickPaintedItem::keyReleaseEvent(event);
  spacePressed_ = false;
  setStates(hovered_, false, visualFocus_);
  event->accept();
  emit clicked();
}

void LightButton::focusInEvent(QFocusEvent* event) {
  QQuickPaintedItem::focusInEvent(event);
  setStates(hovered_, pressed_, fromKeyboard(event->reason()));
}

void LightButton::focusOutEvent(QFocusEvent* event) {
  QQuickPaintedItem::focusOutEvent(event);
  // The release would go elsewhere, so a held Space is forgotten and no click follows.
  spacePressed_ = false;
  setStates(hovered_, false, false);
}

}  // namespace korvella::design
