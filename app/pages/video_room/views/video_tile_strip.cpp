#include "video_tile_strip.h"

#include <algorithm>

#include <QtCore/QHash>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtQuick/QSGNode>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::call {

// What the strip draws, copied for the scene: the render pass reads no item.
struct VideoTileStripScene {
  struct Piece {
    design::ElidedLine line;
    double x = 0;
    double y = 0;
    QColor color;
  };
  QSizeF size;
  // Glyphs reach a little past the strip's edges.
  QRectF bounds;
  QColor color;
  double radius = 0;
  // The content is wider than the strip (it grows into its width, or the room is short): what falls outside
  // stays hidden.
  bool clip = false;
  Piece pieces[4];
  int count = 0;

  void add(const design::ElidedLine& line, double x, const QColor& c, double fontHeight) {
    if (x < 0 || line.text().isEmpty()) return;
    // Centred on the strip's height by the font's height, as a text drawn centred in it sits.
    pieces[count++] = {line, x, (size.height() - fontHeight) / 2, c};
  }
  void draw(QPainter& painter) const {
    if (clip) {
      painter.save();
      painter.setClipRect(QRectF(QPointF(0, 0), size), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    if (color.alpha() > 0) {
      painter.save();
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
      painter.restore();
    }
    for (int i = 0; i < count; ++i) {
      const auto& p = pieces[i];
      p.line.draw(painter, {p.x, p.y}, p.color);
    }
    if (clip) painter.restore();
  }
};

VideoTileStrip::VideoTileStrip(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  nameFont_ = design::sharedRowFont(QString(), static_cast<int>(kNameSize), QFont::Normal);
  // A resize shows more or less of the strip; the pieces stay where they are.
  connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
  connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

namespace {

// Every strip uses the same two fonts: each is measured once (on the GUI thread, where strips lay out).
double fontHeight(const QFont& font) {
  static QHash<QFont, double> heights;
  auto it = heights.constFind(font);
  if (it == heights.cend()) it = heights.insert(font, QFontMetricsF(font).height());
  return *it;
}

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
  nameFont_ = design::sharedRowFont(family, static_cast<int>(kNameSize), QFont::Normal);
  changed(true);
}

void VideoTileStrip::componentComplete() {
  QQuickPaintedItem::componentComplete();
  changed(true);
}

void VideoTileStrip::changed(bool relayout) {
  // Built from QML, the strip is measured once, when all its values are in.
  if (!isComponentComplete()) return;
  if (relayout) {
    const int glyphSize = static_cast<int>(kGlyphSize);
    glyphHeight_ = fontHeight(design::sharedRowFont(QStringLiteral("icons"), glyphSize, QFont::Normal));
    nameHeight_ = fontHeight(nameFont_);
    statusLine_.setIconGlyph(statusCodePoint_, glyphSize);
    deafenLine_.setIconGlyph(deafened_ ? kDeafenedGlyph : 0, glyphSize);
    deviceLine_.setIconGlyph(deviceCodePoint_, glyphSize);
    VideoTileStripLayout l;
    double x = kPadding;
    const auto place = [&](double width) {
      const double at = x;
      x += width + kSpacing;
      return at;
    };
    l.statusX = place(statusLine_.naturalWidth());
    if (deafened_) l.deafenX = place(deafenLine_.naturalWidth());
    if (deviceCodePoint_ > 0) l.deviceX = place(deviceLine_.naturalWidth());
    // The tag keeps its place inside the room; a long name gives way to it.
    const double tag = tagWidth_ > 0 ? kSpacing + tagWidth_ : 0;
    const double room = std::max(0.0, kNameRoom - tag);
    nameLine_.set(name_, nameFont_, room);
    if (!name_.isEmpty()) {
      l.nameX = x;
      l.nameWidth = nameLine_.naturalWidth() > room ? design::shapedLine(nameLine_.shownText(), nameFont_).width
                                                    : nameLine_.naturalWidth();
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

VideoTileStripScene VideoTileStrip::scene() const {
  VideoTileStripScene s;
  s.size = size();
  s.clip = layout_.contentWidth + 2 * kPadding > width();
  s.bounds = s.clip ? QRectF(QPointF(0, 0), size()) : QRectF(-4, -4, width() + 8, height() + 8);
  s.color = color_;
  s.radius = radius_;
  if (statusCodePoint_ > 0) s.add(statusLine_, layout_.statusX, statusColor_, glyphHeight_);
  s.add(deafenLine_, layout_.deafenX, textColor_, glyphHeight_);
  s.add(deviceLine_, layout_.deviceX, textColor_, glyphHeight_);
  s.add(nameLine_, layout_.nameX, textColor_, nameHeight_);
  return s;
}

QSGNode* VideoTileStrip::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // Under a pixel (a card growing in from nothing) there is nothing to draw.
  if (width() < 1 || height() < 1) {
    delete old;
    return nullptr;
  }
  if (QSGNode* node = design::updateScenePaintedNode<VideoTileStripScene>(
          window(), old, [&](VideoTileStripScene& out) { out = scene(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

void VideoTileStrip::paint(QPainter* painter) { scene().draw(*painter); }

}  // namespace korvella::call
