/*
 * Shapes the name and the time of an author row, places them, and draws them with the disc. A
 * setter leads to relayout(), which stores the shaped lines and their positions, and both ways of
 * drawing read only those stored results. updatePaintNode() first tries a node that runs
 * AuthorScene::draw() and otherwise takes a picture for the atlas, so a change to what the row
 * shows belongs in paint() and in AuthorScene alike.
 */
#include "app/components/im/src/author_line.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRenderNode>
#include <QtQuick/QSGRendererInterface>

#include "kvl_design/src/components/painted/atlas_picture_node.h"
#include "kvl_design/src/components/painted/painted_row_text.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::im {

namespace {

constexpr qreal kTextX = 70;
const QRectF kDisc(24, 0, 40, 40);

struct Glyphs {
  QPointF at;
  QColor color;
  QList<QGlyphRun> runs;
};

void drawGlyphs(QPainter& painter, const Glyphs& g) {
  if (g.runs.isEmpty()) return;
  // After the disc, paint() leaves its brush and NoPen on the painter, so both are replaced before
  // the glyphs are drawn.
  painter.setBrush(QBrush());
  painter.setPen(g.color);
  for (const QGlyphRun& run : g.runs) painter.drawGlyphRun(g.at, run);
}

// What the row draws.
struct AuthorScene {
  QImage disc;
  Glyphs name, time;
  QSizeF size;
  void draw(QPainter& painter) const {
    if (!disc.isNull()) painter.drawImage(kDisc.topLeft(), disc);
    drawGlyphs(painter, name);
    drawGlyphs(painter, time);
  }
};

}  // namespace

AuthorLine::AuthorLine(QQuickItem* parent)
    : QQuickPaintedItem(parent),
      nameFont_(design::sharedRowFont({}, 14, QFont::Medium)),
      timeFont_(design::sharedRowFont({}, 12, QFont::Normal)) {
  setAntialiasing(true);
  setImplicitHeight(48);
}

// The fonts must be replaced before set() runs, because set() calls relayout(), which compares and
// shapes with them.
void AuthorLine::setFontFamily(const QString& v) {
  if (v == fontFamily_) return;
  nameFont_ = design::sharedRowFont(v, 14, QFont::Medium);
  timeFont_ = design::sharedRowFont(v, 12, QFont::Normal);
  set(fontFamily_, v);
}

// Until here relayout() returns at once, so the properties assigned during creation cost one
// layout together and not one each.
void AuthorLine::componentComplete() {
  QQuickPaintedItem::componentComplete();
  relayout();
}

void AuthorLine::relayout() {
  if (!isComponentComplete()) return;
  if (shapedName_ != name_ || shapedFont_ != nameFont_ || nameLine_.height == 0) {
    nameLine_ = design::shapedLine(name_, nameFont_);
    shapedName_ = name_;
    shapedFont_ = nameFont_;
  }
  // The family stands in for the font, as nothing else about timeFont_ changes. On the first run
  // the remembered strings are empty and may equal the current ones, so the zero height is what
  // forces the shaping.
  if (timeLine_.height == 0 || timeFamily_ != fontFamily_ || timeText_ != timeShaped_) {
    timeLine_ = design::shapedLine(timeText_, timeFont_);
    timeFamily_ = fontFamily_;
    timeShaped_ = timeText_;
  }
  const bool tagged = !tagSize_.isEmpty();
  // The label is taller than the name: both centre on the taller.
  const qreal lineHeight = qMax(nameLine_.height, tagged ? tagSize_.height() : 0);
  // With a name 20 high and a label 24 high, the name starts at y = 4 and the label at y = 2.
  namePosition_ = {kTextX, 2 + (lineHeight - nameLine_.height) / 2};
  const QPointF tag(kTextX + nameLine_.width + 4, 2 + (lineHeight - tagSize_.height()) / 2);
  // A name 50 wide with a label 30 wide puts the time at 70 + 50 + 4 + 30 + 8 = 162; with the name
  // hidden it starts at 78.
  timePosition_ = {kTextX + (nameShown_ ? nameLine_.width + (tagged ? 4 + tagSize_.width() : 0) : 0) + 8, 4};
  setImplicitWidth(timePosition_.x() + timeLine_.width + 16);
  // A colour change also comes through here, so the signal is kept for a real move of the label.
  if (tag == tagPosition_) return;
  tagPosition_ = tag;
  emit metricsChanged();
}

void AuthorLine::paint(QPainter* painter) {
  if (discColor_.alpha() > 0) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(discColor_);
    painter->drawRoundedRect(kDisc, kDisc.width() / 2, kDisc.height() / 2);
  }
  if (nameShown_) drawGlyphs(*painter, {namePosition_, nameColor_, nameLine_.runs});
  drawGlyphs(*painter, {timePosition_, timeColor_, timeLine_.runs});
}

QSGNode* AuthorLine::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  QQuickWindow* w = window();
  // The scene gets its own values of all it draws, so AuthorScene::draw() never reads the item.
  if (QSGNode* node = design::updateScenePaintedNode<AuthorScene>(w, old, [&](AuthorScene& out) {
        out = {discColor_.alpha() > 0 ? design::discPicture(discColor_, kDisc.width(), w->effectiveDevicePixelRatio()) : QImage(),
               nameShown_ ? Glyphs{namePosition_, nameColor_, nameLine_.runs} : Glyphs{},
               Glyphs{timePosition_, timeColor_, timeLine_.runs}, size()};
      }))
    return node;
  return design::atlasPictureNode(*this, old);
}

}  // namespace korvella::im
