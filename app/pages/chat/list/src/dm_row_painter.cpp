#include "app/pages/chat/list/src/dm_row_painter.h"

#include <QtGui/QPainter>

namespace korvella::chat {

DmRowPainter::DmRowPainter(QQuickItem* parent)
    : QQuickPaintedItem(parent),
      titleFont_(design::sharedRowFont({}, 14, QFont::DemiBold)),
      smallFont_(design::sharedRowFont({}, 12, QFont::Normal)) {
  setAntialiasing(true);
}

void DmRowPainter::setFontFamily(const QString& v) {
  if (v == fontFamily_) return;
  titleFont_ = design::sharedRowFont(v, 14, QFont::DemiBold);
  smallFont_ = design::sharedRowFont(v, 12, QFont::Normal);
  update(fontFamily_, v);
  measure();
}

void DmRowPainter::componentComplete() {
  QQuickPaintedItem::componentComplete();
  measure();
}

bool DmRowPainter::measure() {
  if (!isComponentComplete()) return false;
  timeLine_.set(timeText_, smallFont_, -1);
  titleLine_.set(title_, titleFont_, -1);
  previewLine_.set(preview_, smallFont_, -1);
  bubble_.set(badgeText_, smallFont_);
  const qreal timeWidth = timeLine_.naturalWidth();
  const qreal titleHeight = titleLine_.height();
  const qreal previewHeight = previewLine_.height();
  const QRectF badgeBounds = bubble_.bounds();
  if (timeWidth == timeWidth_ && titleHeight == titleHeight_ && previewHeight == previewHeight_ &&
      badgeBounds == badgeBounds_)
    return false;
  timeWidth_ = timeWidth;
  titleHeight_ = titleHeight;
  previewHeight_ = previewHeight;
  badgeBounds_ = badgeBounds;
  emit metricsChanged();
  return true;
}

void DmRowPainter::paint(QPainter* painter) { paintTexts(*painter, width(), height()); }

void DmRowPainter::paintTexts(QPainter& painter, qreal surfaceWidth, qreal surfaceHeight) {
  // The title leaves room for the time.
  titleLine_.set(title_, titleFont_, lineWidth_ - timeWidth_ - 8);
  previewLine_.set(preview_, smallFont_, lineWidth_);
  if (badgeShown_) bubble_.draw(painter, badgeBox_, badgeColor_, badgeTextColor_);
  if (titleShown_) titleLine_.draw(painter, {lineX_, titleY_}, titleColor_);
  if (previewShown_) previewLine_.draw(painter, {lineX_, previewY_}, previewColor_);
  timeLine_.draw(painter, {surfaceWidth - 8 - timeWidth_, surfaceHeight / 2 - 2 - timeLine_.height()}, timeColor_);
}

}  // namespace korvella::chat
