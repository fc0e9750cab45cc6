/*
 * Paints a sticker row's card, tile and texts as one item. Setters store values, relayout() shapes
 * the three text lines for the current width, and scene() copies lines, colours and positions into
 * a StickerRowScene that draws itself. Both paint() and updatePaintNode() take their content from
 * scene(), so a change there reaches both paths.
 */
#include "app/pages/community_sticker/sticker_row_face.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::app::community_sticker {

// What the row draws, copied for the scene.
struct StickerRowScene {
  QSizeF size;
  // The page's colour fills the row whole.
  bool opaque = true;
  QColor page, card, tile, text, faint, uploaderColor;
  // Relative to the card, while the text positions below are in row coordinates with this offset
  // already added.
  qreal pictureX = 0;
  design::ElidedLine name, question, uploader;
  QPointF nameAt, questionAt, uploaderAt;

  // Drawn straight, not copied from a picture of them: a large picture drawn on every frame sends the copy to
  // the painter's worker threads, and the frame waits for them.
  void draw(QPainter& painter) const {
    // The item declares opaque painting, so this fill must cover every pixel, including the
    // margins and the card's rounded corners.
    painter.fillRect(QRectF(QPointF(0, 0), size), page);
    painter.setPen(Qt::NoPen);
    // A row of 400 by 64 gives a card of 368 by 56 at (16, 4); the 40-pixel tile then starts 8
    // below the card's top, at y 12.
    const QRectF cardBox(StickerRowFace::kSide, StickerRowFace::kTop, size.width() - 2 * StickerRowFace::kSide,
                         size.height() - 2 * StickerRowFace::kTop);
    painter.setBrush(card);
    painter.drawRoundedRect(cardBox, 8, 8);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(cardBox.x() + pictureX, cardBox.y() + (cardBox.height() - StickerRowFace::kTile) / 2,
                                   StickerRowFace::kTile, StickerRowFace::kTile),
                            6, 6);
    painter.setBrush(QBrush());
    question.draw(painter, questionAt, faint);
    name.draw(painter, nameAt, text);
    uploader.draw(painter, uploaderAt, uploaderColor);
  }
};

StickerRowFace::StickerRowFace(QQuickItem* parent) : design::LaidOutPaintedItem(parent, Relayout::OnSize) {
  setAntialiasing(true);
  setOpaquePainting(true);
}

void StickerRowFace::setColors(const QVariant& v) {
  if (v == colors_) return;
  colors_ = v;
  // Looked up once per change, so painting needs no theme access. Colours do not alter the shape
  // of a line, so a repaint is enough.
  page_ = design::themeToken(v, "background02");
  card_ = design::themeToken(v, "background01");
  tile_ = design::themeToken(v, "fill01");
  text_ = design::themeToken(v, "text01");
  faint_ = design::themeToken(v, "text03");
  update();
  emit changed();
}

qreal StickerRowFace::uploaderWidth() const {
  // In a 400-wide row the room is 400 - 160 - 20 = 220: a line of 90 reports 90, one of 300
  // reports 220. Below a width of 180 the room is 0, not negative.
  return qMin(uploaderLine_.naturalWidth(), qMax<qreal>(0, width() - kNameEnd - kUploaderGap));
}

void StickerRowFace::relayout() {
  // Until the component is complete QML may still be assigning properties, so shaping waits for
  // the full set.
  if (!isComponentComplete()) return;
  const qreal before = nameLine_.height();
  const qreal uploaderHeightBefore = uploaderHeight(), uploaderWidthBefore = uploaderWidth();
  nameLine_.set(name_, design::sharedRowFont(fontFamily_, 14, QFont::Normal), qMax<qreal>(0, width() - kNameEnd));
  question_.set(broken_ ? QStringLiteral("?") : QString(), design::sharedRowFont({}, 18, QFont::Normal), -1);
  // The uploader's name ends where the sticker's name does.
  uploaderLine_.set(uploader_, design::sharedRowFont(fontFamily_, 12, QFont::Normal),
                    qMax<qreal>(0, width() - kNameEnd - kUploaderGap));
  update();
  // Signals go out after all three lines are set, so a handler reads sizes of the same pass.
  if (nameLine_.height() != before) emit nameHeightChanged();
  if (uploaderHeight() != uploaderHeightBefore || uploaderWidth() != uploaderWidthBefore) emit uploaderChanged();
}

StickerRowScene StickerRowFace::scene() const {
  StickerRowScene s;
  s.size = size();
  s.page = page_;
  s.card = card_;
  s.tile = tile_;
  s.text = text_;
  s.faint = faint_;
  s.pictureX = pictureX_;
  s.name = nameLine_;
  s.question = question_;
  s.uploader = uploaderLine_;
  s.uploaderColor = uploaderColor_;
  const qreal cardHeight = height() - 2 * kTop;
  // The same tile arithmetic as in StickerRowScene::draw(); change both together or the "?" leaves
  // the tile.
  const qreal tileX = kSide + pictureX_, tileY = kTop + (cardHeight - kTile) / 2;
  // The "?" centred on the tile as a centring anchor places a Text item.
  s.questionAt = {tileX + design::centredStart(kTile, question_.naturalWidth()),
                  tileY + design::centredStart(kTile, question_.height())};
  s.nameAt = {tileX + kNameGap, kTop + nameTop_};
  s.uploaderAt = {tileX + kNameGap + kUploaderGap, kTop + uploaderTop_};
  return s;
}

void StickerRowFace::paint(QPainter* painter) { scene().draw(*painter); }

QSGNode* StickerRowFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node =
          design::updateScenePaintedNode<StickerRowScene>(window(), old, [&](StickerRowScene& out) { out = scene(); }))
    return node;
  // Reached when the helper returns no node; the base class then draws through paint().
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::app::community_sticker
