#include "app/pages/community_sticker/sticker_row_face.h"

#include <QtCore/QHash>
#include <QtCore/QtMath>
#include <QtGui/QPainter>

#include "kvl_design/src/components/painted/pictured_scene.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::app::community_sticker {

namespace {

// Everything the surfaces' pixels depend on.
struct SurfaceKey {
  QSize pixels;
  qreal dpr = 1;
  qreal pictureX = 0;
  QRgb page = 0, card = 0, tile = 0;
  bool operator==(const SurfaceKey&) const = default;
};
size_t qHash(const SurfaceKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.pixels.width(), k.pixels.height(), k.dpr, k.pictureX, k.page, k.card, k.tile);
}

// The rows of one look share one picture of their surfaces; a handful of looks (view and edit mode, a theme
// change, a resize) is all a page shows.
design::PictureStore<SurfaceKey>& surfaces() {
  static design::PictureStore<SurfaceKey> store(16);
  return store;
}

QImage paintSurfaces(const SurfaceKey& key, const QSizeF& size) {
  QImage picture(key.pixels, QImage::Format_RGB32);
  picture.setDevicePixelRatio(key.dpr);
  picture.fill(QColor::fromRgba(key.page));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF card(StickerRowFace::kSide, StickerRowFace::kTop, size.width() - 2 * StickerRowFace::kSide,
                    size.height() - 2 * StickerRowFace::kTop);
  p.setBrush(QColor::fromRgba(key.card));
  p.drawRoundedRect(card, 8, 8);
  p.setBrush(QColor::fromRgba(key.tile));
  p.drawRoundedRect(QRectF(card.x() + key.pictureX, card.y() + (card.height() - StickerRowFace::kTile) / 2,
                           StickerRowFace::kTile, StickerRowFace::kTile),
                    6, 6);
  return picture;
}

}  // namespace

// What the row draws, copied for the scene.
struct StickerRowScene {
  QSizeF size;
  // The surfaces' picture covers the row whole.
  bool opaque = true;
  SurfaceKey key;
  design::ElidedLine name, question;
  QPointF nameAt, questionAt;
  QColor text, faint;

  void draw(QPainter& painter) const {
    if (!key.pixels.isEmpty()) {
      QImage picture = surfaces().find(key);
      if (picture.isNull()) {
        picture = paintSurfaces(key, size);
        surfaces().keep(key, picture);
      }
      painter.drawImage(QPointF(0, 0), picture);
    }
    question.draw(painter, questionAt, faint);
    name.draw(painter, nameAt, text);
  }
};

StickerRowFace::StickerRowFace(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setOpaquePainting(true);
}

void StickerRowFace::setColors(const QVariant& v) {
  if (v == colors_) return;
  colors_ = v;
  page_ = design::themeToken(v, "background02");
  card_ = design::themeToken(v, "background01");
  tile_ = design::themeToken(v, "fill01");
  text_ = design::themeToken(v, "text01");
  faint_ = design::themeToken(v, "text03");
  update();
  emit changed();
}

void StickerRowFace::componentComplete() {
  QQuickPaintedItem::componentComplete();
  relayout();
}

void StickerRowFace::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickPaintedItem::geometryChange(next, old);
  if (next.size() != old.size()) relayout();
}

void StickerRowFace::relayout() {
  if (!isComponentComplete()) return;
  const qreal before = nameLine_.height();
  nameLine_.set(name_, design::sharedRowFont(fontFamily_, 14, QFont::Normal), qMax<qreal>(0, width() - kNameEnd));
  question_.set(broken_ ? QStringLiteral("?") : QString(), design::sharedRowFont({}, 18, QFont::Normal), -1);
  update();
  if (nameLine_.height() != before) emit nameHeightChanged();
}

StickerRowScene StickerRowFace::scene() const {
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
  StickerRowScene s;
  s.size = size();
  s.key = {
      QSize(qCeil(width() * dpr), qCeil(height() * dpr)), dpr, pictureX_, page_.rgba(), card_.rgba(), tile_.rgba()};
  s.name = nameLine_;
  s.question = question_;
  const qreal cardHeight = height() - 2 * kTop;
  const qreal tileX = kSide + pictureX_, tileY = kTop + (cardHeight - kTile) / 2;
  // The "?" centred on the tile as a centring anchor places a Text item.
  s.questionAt = {tileX + design::centredStart(kTile, question_.naturalWidth()),
                  tileY + design::centredStart(kTile, question_.height())};
  s.nameAt = {tileX + kNameGap, kTop + nameTop_};
  s.text = text_;
  s.faint = faint_;
  return s;
}

void StickerRowFace::paint(QPainter* painter) { scene().draw(*painter); }

QSGNode* StickerRowFace::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node =
          design::updateScenePaintedNode<StickerRowScene>(window(), old, [&](StickerRowScene& out) { out = scene(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::app::community_sticker
