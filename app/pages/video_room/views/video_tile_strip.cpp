#include "video_tile_strip.h"

#include <algorithm>

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtQuick/QSGNode>

namespace korvella::call {

namespace {

QString glyph(int codePoint) {
  const char32_t c = static_cast<char32_t>(codePoint);
  return QString::fromUcs4(&c, 1);
}

}  // namespace

VideoTileStrip::VideoTileStrip(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  glyphFont_.setFamily(QStringLiteral("icons"));
  glyphFont_.setPixelSize(static_cast<int>(kGlyphSize));
  nameFont_.setPixelSize(static_cast<int>(kNameSize));
  // A resize shows more or less of the strip; the pieces stay where they are.
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

namespace {

template <class T>
bool assign(T& member, const T& value) {
  if (member == value) return false;
  member = value;
  return true;
}

}  // namespace

void VideoTileStrip::setStatusCodePoint(int value) { if (assign(statusCodePoint_, value)) changed(true); }
void VideoTileStrip::setStatusColor(const QColor& value) { if (assign(statusColor_, value)) changed(false); }
void VideoTileStrip::setDeafened(bool value) { if (assign(deafened_, value)) changed(true); }
void VideoTileStrip::setDeviceCodePoint(int value) { if (assign(deviceCodePoint_, value)) changed(true); }
void VideoTileStrip::setName(const QString& value) { if (assign(name_, value)) changed(true); }
void VideoTileStrip::setTagWidth(double value) { if (assign(tagWidth_, value)) changed(true); }
void VideoTileStrip::setColor(const QColor& value) { if (assign(color_, value)) changed(false); }
void VideoTileStrip::setTextColor(const QColor& value) { if (assign(textColor_, value)) changed(false); }
void VideoTileStrip::setRadius(double value) { if (assign(radius_, value)) changed(false); }

void VideoTileStrip::setFontFamily(const QString& family) {
  if (nameFont_.family() == family) return;
  nameFont_.setFamily(family);
  changed(true);
}

double VideoTileStrip::glyphWidth(int codePoint) const {
  // Every strip draws the same few glyphs in the same font: each is measured once, not once per strip.
  static QHash<int, double> widths;
  const auto it = widths.constFind(codePoint);
  if (it != widths.cend()) return *it;
  return *widths.insert(codePoint, QFontMetricsF(glyphFont_).horizontalAdvance(glyph(codePoint)));
}

void VideoTileStrip::componentComplete() {
  QQuickPaintedItem::componentComplete();
  changed(true);
}

void VideoTileStrip::changed(bool relayout) {
  // Built from QML, the strip is measured once, when all its values are in.
  if (!isComponentComplete()) return;
  if (relayout) {
    VideoTileStripLayout l;
    double x = kPadding;
    const auto place = [&](double width) {
      const double at = x;
      x += width + kSpacing;
      return at;
    };
    l.statusX = place(statusCodePoint_ > 0 ? glyphWidth(statusCodePoint_) : 0);
    if (deafened_) l.deafenX = place(glyphWidth(kDeafenedGlyph));
    if (deviceCodePoint_ > 0) l.deviceX = place(glyphWidth(deviceCodePoint_));
    elidedName_.clear();
    if (!name_.isEmpty()) {
      // The tag keeps its place inside the room; a long name gives way to it.
      const double tag = tagWidth_ > 0 ? kSpacing + tagWidth_ : 0;
      const QFontMetricsF metrics(nameFont_);
      elidedName_ = metrics.elidedText(name_, Qt::ElideRight, std::max(0.0, kNameRoom - tag));
      l.nameX = x;
      l.nameWidth = metrics.horizontalAdvance(elidedName_);
      if (tagWidth_ > 0) l.tagX = l.nameX + l.nameWidth + kSpacing;
      x += l.nameWidth + tag + kSpacing;
    }
    l.contentWidth = std::max(0.0, x - kSpacing - kPadding);
    const bool moved = l.contentWidth != layout_.contentWidth || l.nameWidth != layout_.nameWidth ||
                       l.tagX != layout_.tagX;
    layout_ = l;
    if (moved) emit layoutChanged();
  }
  update();
  emit contentChanged();
}

QSGNode* VideoTileStrip::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // Under a pixel (a card growing in from nothing) there is no picture to paint into.
  if (width() < 1 || height() < 1) {
    delete old;
    return nullptr;
  }
  return QQuickPaintedItem::updatePaintNode(old, data);
}

void VideoTileStrip::paint(QPainter* painter) {
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(color_);
  painter->drawRoundedRect(QRectF(0, 0, width(), height()), radius_, radius_);
  const auto draw = [&](double x, const QString& text, const QFont& font, const QColor& color) {
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(QRectF(x, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text);
  };
  if (statusCodePoint_ > 0) draw(layout_.statusX, glyph(statusCodePoint_), glyphFont_, statusColor_);
  if (layout_.deafenX >= 0) draw(layout_.deafenX, glyph(kDeafenedGlyph), glyphFont_, textColor_);
  if (layout_.deviceX >= 0) draw(layout_.deviceX, glyph(deviceCodePoint_), glyphFont_, textColor_);
  if (layout_.nameX >= 0) draw(layout_.nameX, elidedName_, nameFont_, textColor_);
}

}  // namespace korvella::call
