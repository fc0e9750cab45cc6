/*
 * Paints one row of the emoji page as a single item. The setters pass through relayout(), which
 * shapes the text lines for a heading or a sticker row; setColors() only asks for a repaint.
 * scene() then copies size, colours, tile and placed lines into a StickerWebRowScene, and both
 * paint() and updatePaintNode() draw from such a copy, so the two routes show the same row.
 * Positions are worked out in scene(), while widths that cut text are set in relayout().
 */
#include "app/pages/web_pc/components/settings/src/sticker_web_row_face.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>

#include "kvl_design/src/components/painted/pictured_scene.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::webpc::settings {

namespace {

// The picture tile in a colour at a pixel ratio, antialiased once and then copied: filling its rounded outline
// anew cost each row more than its name.
QImage tilePicture(const QColor& color, qreal dpr) {
  static design::PictureStore<QPair<QRgb, qreal>> tiles(8);
  // The pixel ratio is part of the key because a picture made for ratio 1 has too few pixels at
  // ratio 2.
  const QPair<QRgb, qreal> key(color.rgba(), dpr);
  QImage picture = tiles.find(key);
  if (!picture.isNull()) return picture;
  picture = design::roundedSquarePicture(color, StickerWebRowFace::kTile, 4, dpr);
  tiles.keep(key, picture);
  return picture;
}

struct Line {
  design::ElidedLine line;
  QPointF at;
  QColor color;
  void draw(QPainter& painter) const { line.draw(painter, at, color); }
};

}  // namespace

// What the row draws, copied for the scene.
struct StickerWebRowScene {
  QSizeF size;
  QColor background;
  // The row's fill covers it whole.
  bool opaque = true;
  QImage tile;
  // A sticker row adds at most five lines and a heading two. add() does not check the bound, so
  // raise this size before adding more.
  Line lines[6];
  int lineCount = 0;

  void add(const design::ElidedLine& line, QPointF at, const QColor& color) {
    // Empty text takes no slot, which is how a row without an uploader leaves that line out.
    if (line.text().isEmpty()) return;
    lines[lineCount++] = {line, at, color};
  }
  void draw(QPainter& painter) const {
    painter.fillRect(QRectF(QPointF(0, 0), size), background);
    // The tile stays null for a heading. In a row 56 high it starts at (56 - 40) / 2 = 8.
    if (!tile.isNull()) painter.drawImage(QPointF(0, (size.height() - StickerWebRowFace::kTile) / 2), tile);
    for (int i = 0; i < lineCount; ++i) lines[i].draw(painter);
  }
};

StickerWebRowFace::StickerWebRowFace(QQuickItem* parent) : design::LaidOutPaintedItem(parent, Relayout::OnSize) {
  setAntialiasing(true);
  setOpaquePainting(true);
}

void StickerWebRowFace::setColors(const QVariant& v) {
  if (v == colors_) return;
  colors_ = v;
  background_ = design::themeToken(v, "background01");
  tile_ = design::themeToken(v, "fill01");
  text_ = design::themeToken(v, "text01");
  faint_ = design::themeToken(v, "text03");
  // Colours do not affect shaping, so a repaint is enough: scene() reads them afresh.
  update();
  emit changed();
}

void StickerWebRowFace::relayout() {
  if (!isComponentComplete()) return;
  if (heading_) {
    // The count at the right end, the name up to 12 pixels before it.
    countLine_.set(count_, design::sharedRowFont(fontFamily_, 13, QFont::Normal), -1);
    // The count must be shaped first, since its width is read here. In a row 400 wide with a count
    // of 40 the name gets 348; a very narrow row gives 0, not a negative width.
    nameLine_.set(name_, design::sharedRowFont(fontFamily_, 14, QFont::DemiBold),
                  qMax<qreal>(0, width() - countLine_.naturalWidth() - 12));
  } else {
    nameLine_.set(name_, design::sharedRowFont(fontFamily_, 14, QFont::Normal), kNameWidth);
    // The capped width is compared, so a name growing from 200 to 230 stays at 180 and sends no
    // signal.
    const qreal before = uploaderWidth();
    uploaderLine_.set(uploader_, design::sharedRowFont(fontFamily_, 14, QFont::Normal), kUploaderWidth);
    if (uploaderWidth() != before) emit uploaderWidthChanged();
    question_.set(broken_ ? QStringLiteral("?") : QString(), design::sharedRowFont({}, 18, QFont::Normal), -1);
    edit_.setIconGlyph(glyphsShown_ ? editGlyph_ : 0, glyphSize_);
    delete_.setIconGlyph(glyphsShown_ ? deleteGlyph_ : 0, glyphSize_);
  }
  update();
}

StickerWebRowScene StickerWebRowFace::scene() const {
  StickerWebRowScene scene;
  scene.size = size();
  scene.background = background_;
  const qreal h = height();
  if (heading_) {
    // The heading's line is 22 high and stands 8 above the row's foot.
    const qreal band = h - 8 - 22;
    scene.add(nameLine_, {0, band + design::centredStart(22, nameLine_.height())}, text_);
    scene.add(countLine_, {width() - countLine_.naturalWidth(), band + design::centredStart(22, countLine_.height())},
              faint_);
  } else {
    // An item outside a window has no pixel ratio to ask for, so 1 stands in.
    scene.tile = tilePicture(tile_, window() ? window()->effectiveDevicePixelRatio() : 1);
    const qreal tileTop = (h - kTile) / 2;
    scene.add(question_,
              {design::centredStart(kTile, question_.naturalWidth()),
               tileTop + design::centredStart(kTile, question_.height())},
              faint_);
    scene.add(nameLine_, {kNameX, design::centredStart(h, nameLine_.height())}, text_);
    scene.add(uploaderLine_, {kUploaderX, design::centredStart(h, uploaderLine_.height())}, uploaderColor_);
    const qreal actionTop = design::centredStart(h, kAction);
    // In a row 600 wide the delete action starts at 568 and the edit action at 528.
    const qreal deleteX = width() - kAction, editX = deleteX - kActionSpacing - kAction;
    scene.add(edit_,
              {editX + design::centredStart(kAction, edit_.naturalWidth()),
               actionTop + design::centredStart(kAction, edit_.height())},
              glyphColor_);
    scene.add(delete_,
              {deleteX + design::centredStart(kAction, delete_.naturalWidth()),
               actionTop + design::centredStart(kAction, delete_.height())},
              glyphColor_);
  }
  return scene;
}

void StickerWebRowFace::paint(QPainter* painter) { scene().draw(*painter); }

QSGNode* StickerWebRowFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<StickerWebRowScene>(
          window(), old, [&](StickerWebRowScene& out) { out = scene(); }))
    return node;
  // Reached when the helper returns no node; the base class then draws through paint().
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::webpc::settings
