/*
 * Draws a rounded button face with a centred glyph. Colour setters go through `followTokens`,
 * which takes each colour from an explicit value or a theme tone and tells only those that moved.
 * A changed button colour, hover or enabled state reaches `followFace`, which eases `face_`
 * towards `restingFace` by way of `showFace`. `scene` gathers size, colours, corner picture and
 * glyph into one copy, and both `paint` and `updatePaintNode` draw from it. Easing, glyph layout
 * and colour signals wait until the component is complete.
 */
#include "app/pages/video_room/views/control_icon_face.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>

#include "app/pages/video_room/views/control_tip_host.h"
#include "kvl_design/src/components/painted/scene_painter.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::call {

namespace {

// At most half the shorter side, in whole pixels: a 45 by 41 box with radius 100 gives floor(20.5)
// = 20.
int clampedRadius(qreal w, qreal h, qreal radius) { return qFloor(qMin(qMin(w, h) * 0.5, radius)); }

}  // namespace

// What the face draws, copied for the scene.
struct ControlIconScene {
  QSizeF size;
  qreal dpr = 1;
  QColor face, glyphColor;
  int radius = 0;
  bool squareLeft = false, squareRight = false;
  bool glyphShown = true;
  QImage corner;
  design::ElidedLine glyph;

  void draw(QPainter& painter) const {
    const QRect rect = QRectF(QPointF(0, 0), size).toAlignedRect();
    const qreal w = rect.width(), h = rect.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The rounded square as a rectangle node fills it: its corners from the corner disc, the rest as plain
    // rectangles; then the square half over it, as the half cover drawn over the face did.
    if (face.alpha() > 0) {
      design::drawCorners(painter, QRectF(rect), radius, corner);
      design::fillBetweenCorners(painter, QRectF(0, 0, w, h), radius, face);
      if (squareLeft || squareRight) {
        // With both sides squared the cover spans the whole width. With only the right one on a
        // face 45 wide it starts at 22.5, and the aligned rectangle grows outwards to 22..45.
        const qreal x = squareLeft ? 0 : size.width() / 2;
        const qreal cover = squareLeft && squareRight ? size.width() : size.width() / 2;
        painter.fillRect(QRectF(x, 0, cover, size.height()).toAlignedRect(), face);
      }
    }
    // Brings back the painter's own antialiasing setting before the glyph is drawn.
    painter.restore();
    if (glyphShown)
      glyph.draw(painter,
               QPointF(design::centredStart(size.width(), glyph.naturalWidth()),
                       design::centredStart(size.height(), glyph.height())),
               glyphColor);
  }
};

ControlIconFace::ControlIconFace(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setImplicitSize(buttonSize_, buttonSize_);
}

void ControlIconFace::setIcon(int icon) {
  if (icon == icon_) return;
  icon_ = icon;
  relayoutGlyph();
  emit iconChanged();
}

void ControlIconFace::setIconSize(qreal size) {
  if (size == iconSize_) return;
  iconSize_ = size;
  relayoutGlyph();
  emit iconSizeChanged();
}

void ControlIconFace::setButtonSize(qreal size) {
  if (size == buttonSize_) return;
  buttonSize_ = size;
  // Only the implicit size follows, so a width or height set on the item still decides what is
  // drawn.
  setImplicitSize(size, size);
  emit buttonSizeChanged();
}

void ControlIconFace::setIconTone(Tone tone) {
  if (tone == iconTone_) return;
  iconTone_ = tone;
  // The tone has no signal of its own here: the colour's signal goes out if the resolved colour
  // moves, and with an explicit colour set nothing does.
  followTokens();
}

void ControlIconFace::setButtonTone(Tone tone) {
  if (tone == buttonTone_) return;
  buttonTone_ = tone;
  followTokens();
}

QColor ControlIconFace::iconColor() const { return iconColor_ ? *iconColor_ : toneColor(iconTone_); }

void ControlIconFace::setIconColor(const QColor& color) {
  if (iconColor_ && *iconColor_ == color) return;
  // Stored even when it equals the tone's colour, because from now on theme and tone changes no
  // longer move it.
  iconColor_ = color;
  followTokens();
}

QColor ControlIconFace::disabledIconColor() const {
  return disabledIconColor_ ? *disabledIconColor_ : toneColor(Icon04);
}

void ControlIconFace::setDisabledIconColor(const QColor& color) {
  if (disabledIconColor_ && *disabledIconColor_ == color) return;
  disabledIconColor_ = color;
  followTokens();
}

QColor ControlIconFace::buttonColor() const { return buttonColor_ ? *buttonColor_ : toneColor(buttonTone_); }

void ControlIconFace::setButtonColor(const QColor& color) {
  if (buttonColor_ && *buttonColor_ == color) return;
  buttonColor_ = color;
  followTokens();
}

QColor ControlIconFace::toneColor(Tone tone) const {
  QObject* source = theme_.source;
  // Read while being made, before the theme is followed.
  if (!source) source = design::existingTheme(const_cast<ControlIconFace*>(this));
  const design::AppColors colors = design::followedTokens(qobject_cast<design::ThemeAttached*>(source)).colors();
  switch (tone) {
    case Icon01: return colors.icon01();
    case Icon02: return colors.icon02();
    case Icon04: return colors.icon04();
    case Fill04: return colors.fill04();
    case Primary02: return colors.primary02();
    case SchemesError: return colors.schemesError();
    case SchemesOnSurfaceVariant: return colors.schemesOnSurfaceVariant();
  }
  // A tone outside the cases gives an invalid colour.
  return {};
}

// Found again when the face moves or a scope changes, as the kvl buttons do.
void ControlIconFace::rethemed() {
  design::followNearestTheme(theme_, this, &ControlIconFace::followTokens);
  // Compared at once, so a face moved into another theme scope takes its colours without waiting
  // for that theme to change.
  followTokens();
}

void ControlIconFace::followTokens() {
  // While being made, the colours are read as they are asked for; they are told once it is complete.
  if (!isComponentComplete()) return;
  const QColor icon = iconColor(), disabledIcon = disabledIconColor(), button = buttonColor();
  const bool iconMoved = icon != toldIcon_, disabledMoved = disabledIcon != toldDisabledIcon_,
             buttonMoved = button != toldButton_;
  // Stored before any signal goes out, so a handler that sets a colour and comes back in here
  // compares with the current values. `scene` also takes the glyph's colour from these.
  toldIcon_ = icon;
  toldDisabledIcon_ = disabledIcon;
  toldButton_ = button;
  // The button's colour needs no update here, since `followFace` repaints as the face changes.
  if (iconMoved || disabledMoved) update();
  if (buttonMoved) followFace();
  if (iconMoved) emit iconColorChanged();
  if (disabledMoved) emit disabledIconColorChanged();
  if (buttonMoved) emit buttonColorChanged();
}

void ControlIconFace::setRadius(qreal radius) {
  if (radius == radius_) return;
  radius_ = radius;
  update();
  emit radiusChanged();
}

void ControlIconFace::setSquareLeft(bool square) {
  if (square == squareLeft_) return;
  squareLeft_ = square;
  update();
  emit squareLeftChanged();
}

void ControlIconFace::setSquareRight(bool square) {
  if (square == squareRight_) return;
  squareRight_ = square;
  update();
  emit squareRightChanged();
}

void ControlIconFace::setGlyphShown(bool shown) {
  if (shown == glyphShown_) return;
  glyphShown_ = shown;
  update();
  emit glyphShownChanged();
}

void ControlIconFace::setHovered(bool hovered) {
  if (hovered == hovered_) return;
  hovered_ = hovered;
  followFace();
  emit hoveredChanged();
  if (hovered) ControlTipHost::tellHovered(this);
}

QColor ControlIconFace::restingFace(const QColor& button, bool hovered, bool enabled) {
  if (!hovered || !enabled) return button;
  // Qt.tint(button, Qt.rgba(0.62, 0.62, 0.62, 50 / 255)): the grey laid over the button's colour.
  const QColor tint = QColor::fromRgbF(0.62f, 0.62f, 0.62f, 50.f / 255.f);
  // Converted first, as the mix reads red, green and blue whatever model the colour came in.
  // Opaque white under the tint gives 0.62 * 0.196 + 1 * 0.804, about 0.93 a channel, with alpha
  // still 1; a fully clear button gets alpha 0.196.
  const QColor base = button.toRgb();
  const float a = tint.alphaF(), inv = 1.f - a;
  return QColor::fromRgbF(tint.redF() * a + base.redF() * inv, tint.greenF() * a + base.greenF() * inv,
                          tint.blueF() * a + base.blueF() * inv, a + inv * base.alphaF());
}

void ControlIconFace::componentComplete() {
  // Comes first because `followTokens`, `followFace` and `relayoutGlyph` do nothing until the base
  // class has marked the item complete.
  QQuickPaintedItem::componentComplete();
  if (auto* switcher = design::ThemeSwitcher::instance())
    connect(switcher, &design::ThemeSwitcher::scopesChanged, this, &ControlIconFace::rethemed);
  // Shown outright on its first frame; eased from then on.
  showFace(restingFace(buttonColor(), hovered_, isEnabled()));
  // Taken out of its parent (as while the tree is torn down): nothing to find until it is placed again.
  connect(this, &QQuickItem::parentChanged, this, [this](QQuickItem* parent) {
    if (parent) rethemed();
  });
  // Runs after the face is shown, so an unchanged button colour finds the face already at its
  // target and starts no ease.
  rethemed();
  relayoutGlyph();
}

void ControlIconFace::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickPaintedItem::itemChange(change, value);
  if (change == ItemEnabledHasChanged) {
    // A disabled face ignores hover, so its resting colour may change. The update is needed even
    // when it doesn't, as the glyph switches between its two colours.
    followFace();
    update();
  }
}

void ControlIconFace::relayoutGlyph() {
  if (!isComponentComplete()) return;
  // The size is cut to whole pixels, so 20.7 lays out at 20.
  glyph_.setIconGlyph(icon_, int(iconSize_));
  update();
}

// Eases from the colour drawn now to the resting one, as a colour behaviour does; set outright while the item is
// being made.
void ControlIconFace::followFace() {
  const QColor target = restingFace(buttonColor(), hovered_, isEnabled());
  if (!isComponentComplete()) return;
  // A running ease to the same target is left alone rather than restarted. For a new target it
  // stops where it is: a pointer leaving halfway through the hover ease turns back from the
  // halfway colour. Stopping early does not emit `finished`, so the face does not jump to the old
  // target.
  if (ease_ && ease_->state() == QAbstractAnimation::Running) {
    if (target == easeTo_) return;
    ease_->stop();
  } else if (target == face_) {
    return;
  }
  if (!ease_) {
    // Made on the first change and owned by the face, then reused with new end colours.
    ease_ = new QVariantAnimation(this);
    ease_->setDuration(kColorDuration);
    ease_->setStartValue(0.0);
    ease_->setEndValue(1.0);
    connect(ease_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      const float t = v.toFloat();
      // Each channel moves in a straight line: alpha going from 0.2 to 1 stands at 0.6 when t is
      // 0.5.
      const auto mix = [t](float a, float b) { return a + (b - a) * t; };
      showFace(QColor::fromRgbF(mix(easeFrom_.redF(), easeTo_.redF()), mix(easeFrom_.greenF(), easeTo_.greenF()),
                                mix(easeFrom_.blueF(), easeTo_.blueF()), mix(easeFrom_.alphaF(), easeTo_.alphaF())));
    });
    // Lands on the exact target, because the last mixed value may be a rounding step away from it.
    connect(ease_, &QVariantAnimation::finished, this, [this] { showFace(easeTo_); });
  }
  // Both ends are set before the start, since the value handler reads them.
  easeFrom_ = face_.toRgb();
  easeTo_ = target.toRgb();
  ease_->start();
}

void ControlIconFace::showFace(const QColor& color) {
  if (color == face_) return;
  face_ = color;
  update();
  emit faceColorChanged();
}

ControlIconScene ControlIconFace::scene() const {
  ControlIconScene scene;
  scene.size = size();
  // Without a window the ratio is 1, and the corner picture is made again once a window with
  // another ratio appears.
  scene.dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
  scene.face = face_;
  scene.glyphColor = isEnabled() ? toldIcon_ : toldDisabledIcon_;
  const QRect rect = QRectF(QPointF(0, 0), scene.size).toAlignedRect();
  // A negative radius draws square corners.
  scene.radius = qMax(0, clampedRadius(rect.width(), rect.height(), radius_));
  scene.squareLeft = squareLeft_;
  scene.squareRight = squareRight_;
  // A clear face draws no corners: nothing to make.
  if (face_.alpha() > 0 && (corner_.isNull() || cornerColor_ != face_ || cornerRadius_ != scene.radius ||
      corner_.devicePixelRatio() != scene.dpr)) {
    // At rest the bar's faces mostly share a colour: one picture serves them all. The colours a face passes
    // through while it eases are its own.
    const bool easing = ease_ && ease_->state() == QAbstractAnimation::Running;
    const QColor fill = face_;
    const int radius = scene.radius;
    const qreal dpr = scene.dpr;
    corner_ = easing ? design::cornerPicture(fill, radius, dpr)
                     : design::sharedPicture('c', fill, radius, dpr, [&](const QColor& drawn) {
                         return design::cornerPicture(drawn, radius, dpr);
                       });
    cornerColor_ = face_;
    cornerRadius_ = scene.radius;
  }
  scene.corner = corner_;
  scene.glyphShown = glyphShown_;
  scene.glyph = glyph_;
  return scene;
}

void ControlIconFace::paint(QPainter* painter) { scene().draw(*painter); }

QSGNode* ControlIconFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // When no scene node comes back, the base class takes over and draws through `paint`, which uses
  // the same scene.
  if (QSGNode* node = design::updateScenePaintedNode<ControlIconScene>(window(), old,
                                                                       [&](ControlIconScene& out) { out = scene(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::call
