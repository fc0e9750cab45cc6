/*
 * Paints the resting toolbar from a snapshot of its state. scene() gathers size, colours, pictures
 * and glyphs into a HoverToolbarScene, whose draw() puts them on a painter. updatePaintNode()
 * first offers that snapshot to a scene-painted node; when it gets no node back, the base class
 * takes over and reaches the same draw() through paint(). The setters change the members the next
 * snapshot reads and ask for a repaint.
 */
#include "app/components/im/message_menu/hover_toolbar_face.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::im {

namespace {

}  // namespace

// What the toolbar draws, copied for the scene.
struct HoverToolbarScene {
  QSizeF size;
  qreal dpr = 1;
  QColor background, border, circle, glyphColor;
  // Taken as the scene syncs: drawing, done at each frame the toolbar moves in, looks nothing up.
  QImage corner, disc;
  // Counts the filled slots of glyphs, which are packed from index 0; draw() reads no further than
  // this.
  int buttons = 0;
  design::ElidedLine glyphs[3];

  void draw(QPainter& painter) const {
    constexpr qreal r = HoverToolbarFace::kRadius, pen = 1;
    const qreal w = qRound(size.width()), h = qRound(size.height());
    // Below 12 by 12 the corners would overlap and the strips between them turn inside out, so
    // nothing is drawn.
    if (w < 2 * r || h < 2 * r) return;
    // The box, filled as a bordered rectangle node fills it: edges and inner parts as plain rectangles, the
    // corners from the corner picture.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The strips stop 6 short of each end and leave that part to the corner picture. At the
    // implicit 84 by 32 the top one runs from x 6 to 78.
    painter.fillRect(QRectF(QPointF(r, 0), QPointF(w - r, pen)), border);
    painter.fillRect(QRectF(QPointF(r, h - pen), QPointF(w - r, h)), border);
    painter.fillRect(QRectF(QPointF(0, r), QPointF(pen, h - r)), border);
    painter.fillRect(QRectF(QPointF(w - pen, r), QPointF(w, h - r)), border);
    design::drawCorners(painter, QRectF(0, 0, w, h), r, corner);
    design::fillBetweenCorners(painter, QRectF(pen, pen, w - 2 * pen, h - 2 * pen), r - pen, background);
    // The buttons' circles, centred on the box's height.
    const qreal top = design::centredStart(h, HoverToolbarFace::kButton);
    for (int i = 0; i < buttons; ++i)
      painter.drawImage(QRectF(HoverToolbarFace::buttonX(i), top, HoverToolbarFace::kButton, HoverToolbarFace::kButton),
                        disc);
    // Gives the glyphs the painter's earlier antialiasing setting back; it was switched off for
    // the box and the circles.
    painter.restore();
    for (int i = 0; i < buttons; ++i) {
      const design::ElidedLine& glyph = glyphs[i];
      glyph.draw(
          painter,
          QPointF(HoverToolbarFace::buttonX(i) + design::centredStart(HoverToolbarFace::kButton, glyph.naturalWidth()),
                  top + design::centredStart(HoverToolbarFace::kButton, glyph.height())),
          glyphColor);
    }
  }
};

HoverToolbarFace::HoverToolbarFace(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setImplicitSize(widthFor(reacts_), kHeight);
  // Slot 0 has to stay the reaction glyph: scene() leaves that button out by starting at index 1.
  glyphs_[0].setIconGlyph(kEmojiGlyph, kGlyphSize);
  glyphs_[1].setIconGlyph(kReplyGlyph, kGlyphSize);
  glyphs_[2].setIconGlyph(kMoreGlyph, kGlyphSize);
}

void HoverToolbarFace::setReacts(bool v) {
  if (v == reacts_) return;
  reacts_ = v;
  // Three buttons give 4 + 3 * 26 - 2 + 4 = 84, two give 58.
  setImplicitWidth(widthFor(v));
  update();
  emit reactsChanged();
}

void HoverToolbarFace::setColors(const QVariant& v) {
  if (v == colors_) return;
  colors_ = v;
  background_ = design::themeToken(v, "background02");
  border_ = design::themeToken(v, "line06");
  circle_ = design::themeToken(v, "fill01");
  glyphColor_ = design::themeToken(v, "icon03");
  // scene() compares just the pixel ratio of the kept corner, so new colours must drop it here or
  // the old ones would stay on screen.
  corner_ = QImage();
  update();
  emit colorsChanged();
}

HoverToolbarScene HoverToolbarFace::scene() const {
  HoverToolbarScene scene;
  scene.size = size();
  scene.dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
  scene.background = background_;
  scene.border = border_;
  scene.circle = circle_;
  scene.glyphColor = glyphColor_;
  if (corner_.isNull() || corner_.devicePixelRatio() != scene.dpr)
    corner_ = design::cornerPicture(background_, kRadius, scene.dpr, border_, 1);
  scene.corner = corner_;
  scene.disc = design::discPicture(circle_, kButton, scene.dpr);
  // Without the reaction button the others move up to its place.
  const int first = reacts_ ? 0 : 1;
  // Without reactions glyphs_[1] and glyphs_[2] land in slots 0 and 1 and buttons ends at 2, so
  // draw() places them at x 4 and 30.
  for (int i = first; i < 3; ++i) scene.glyphs[scene.buttons++] = glyphs_[i];
  return scene;
}

void HoverToolbarFace::paint(QPainter* painter) { scene().draw(*painter); }

QSGNode* HoverToolbarFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<HoverToolbarScene>(window(), old,
                                                                        [&](HoverToolbarScene& out) { out = scene(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::im
