/*
 * Draws one rounded rectangle in the theme's primary scrim at half alpha. A change of theme or
 * parent runs rethemed(), which finds the nearest theme again, and followTokens(), which keeps the
 * new colour and asks for a repaint. Both drawing paths, updatePaintNode() and paint(), take their
 * values from scene(), which also renews the cached corner picture when needed.
 */
#include "app/pages/video_room/views/control_panel_face.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>

#include "kvl_design/src/components/painted/scene_painter.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::call {

struct ControlPanelFace::Scene {
  QSizeF size;
  QColor color;
  int radius = 0;
  QImage corner;

  void draw(QPainter& painter) const {
    if (color.alpha() == 0) return;
    const QRectF rect(QRectF(QPointF(0, 0), size).toAlignedRect());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    design::drawCorners(painter, rect, radius, corner);
    design::fillBetweenCorners(painter, rect, radius, color);
    painter.restore();
  }
};

ControlPanelFace::ControlPanelFace(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void ControlPanelFace::setRadius(qreal radius) {
  if (radius == radius_) return;
  radius_ = radius;
  update();
  emit radiusChanged();
}

void ControlPanelFace::componentComplete() {
  QQuickPaintedItem::componentComplete();
  if (auto* switcher = design::ThemeSwitcher::instance())
    connect(switcher, &design::ThemeSwitcher::scopesChanged, this, &ControlPanelFace::rethemed);
  // A null parent is skipped: an item taken out of the tree has no theme above it to look for.
  connect(this, &QQuickItem::parentChanged, this, [this](QQuickItem* parent) {
    if (parent) rethemed();
  });
  rethemed();
}

void ControlPanelFace::rethemed() {
  design::followNearestTheme(theme_, this, &ControlPanelFace::followTokens);
  followTokens();
}

void ControlPanelFace::followTokens() {
  const QColor scrim = design::followedTokens(theme_.attached()).colors().scrimPrimary();
  // As Qt.rgba(r, g, b, 0.5) makes it.
  const QColor color = QColor::fromRgbF(scrim.redF(), scrim.greenF(), scrim.blueF(), 0.5f);
  // Without this test a theme change that leaves the scrim alone would still repaint and tell
  // bindings.
  if (color == color_) return;
  color_ = color;
  update();
  emit colorChanged();
}

ControlPanelFace::Scene ControlPanelFace::scene() const {
  Scene scene;
  scene.size = size();
  scene.color = color_;
  const QRect rect = QRectF(QPointF(0, 0), scene.size).toAlignedRect();
  // Whole pixels, from 0 to half the shorter side: a 100 by 40 panel asked for radius 24 gets 20,
  // and a negative radius gets 0.
  scene.radius = qMax(0, qFloor(qMin(qMin(rect.width(), rect.height()) * 0.5, radius_)));
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
  // The panel's size is not part of the test, since it reaches the corner picture only through the
  // clamped radius.
  if (corner_.isNull() || cornerColor_ != color_ || cornerRadius_ != scene.radius || corner_.devicePixelRatio() != dpr) {
    // The control faces' kind: a face of the panel's colour and radius shares it.
    const QColor fill = color_;
    const int radius = scene.radius;
    corner_ = design::sharedPicture('c', fill, radius, dpr,
                                    [&](const QColor& drawn) { return design::cornerPicture(drawn, radius, dpr); });
    cornerColor_ = color_;
    cornerRadius_ = scene.radius;
  }
  scene.corner = corner_;
  return scene;
}

void ControlPanelFace::paint(QPainter* painter) { scene().draw(*painter); }

// The base class's painted node, which calls paint(), serves when updateScenePaintedNode() gives
// no node.
QSGNode* ControlPanelFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<Scene>(window(), old, [&](Scene& out) { out = scene(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::call
