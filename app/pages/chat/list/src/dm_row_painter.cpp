#include "app/pages/chat/list/src/dm_row_painter.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtGui/QPainter>

namespace korvella::chat {

namespace {

// The shared pieces are drawn under one lock: rows may paint on several windows' render threads.
QMutex& sharedLock() {
  static QMutex lock;
  return lock;
}

// The piece for this text in the family's 12-pixel font, made and measured once while fewer than a few hundred
// are kept.
template <class T, class Make>
std::shared_ptr<T> sharedPiece(const QString& family, const QString& text, Make make) {
  static QHash<QString, std::shared_ptr<T>> pieces;
  const QString key = family + QChar(0) + text;
  const QMutexLocker locked(&sharedLock());
  auto it = pieces.find(key);
  if (it != pieces.end()) return *it;
  if (pieces.size() > 256) pieces.clear();
  auto piece = std::make_shared<T>();
  make(*piece);
  return *pieces.insert(key, piece);
}

}  // namespace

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
  const QFont& small = smallFont_;
  if (!timeLine_ || timeLine_->text() != timeText_ || timeFamily_ != fontFamily_)
    timeLine_ = sharedPiece<design::ElidedLine>(fontFamily_, timeText_, [&](design::ElidedLine& line) {
      line.set(timeText_, small, -1);
      line.naturalWidth();
    });
  if (!bubble_ || bubbleText_ != badgeText_ || timeFamily_ != fontFamily_) {
    bubble_ = sharedPiece<design::BadgeBubble>(fontFamily_, QStringLiteral("badge/") + badgeText_,
                                               [&](design::BadgeBubble& bubble) {
                                                 bubble.set(badgeText_, small);
                                                 bubble.bounds();
                                               });
    bubbleText_ = badgeText_;
  }
  timeFamily_ = fontFamily_;
  titleLine_.set(title_, titleFont_, -1);
  previewLine_.set(preview_, smallFont_, -1);
  qreal timeWidth;
  QRectF badgeBounds;
  {
    const QMutexLocker locked(&sharedLock());
    timeWidth = timeLine_->naturalWidth();
    badgeBounds = bubble_->bounds();
  }
  const qreal titleHeight = titleLine_.height();
  const qreal previewHeight = previewLine_.height();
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

void DmRowPainter::endChanges() {
  if (--batch_ > 0 || !batchChanged_) return;
  batchChanged_ = false;
  QQuickPaintedItem::update();
  emit changed();
}

void DmRowPainter::paint(QPainter* painter) { paintTexts(*painter, width(), height()); }

void DmRowPainter::paintTexts(QPainter& painter, qreal surfaceWidth, qreal surfaceHeight) {
  // The title leaves room for the time.
  titleLine_.set(title_, titleFont_, lineWidth_ - timeWidth_ - 8);
  previewLine_.set(preview_, smallFont_, lineWidth_);
  const QMutexLocker locked(&sharedLock());
  if (badgeShown_ && bubble_) bubble_->draw(painter, badgeBox_, badgeColor_, badgeTextColor_);
  if (titleShown_) titleLine_.draw(painter, {lineX_, titleY_}, titleColor_);
  if (previewShown_) previewLine_.draw(painter, {lineX_, previewY_}, previewColor_);
  if (timeLine_)
    timeLine_->draw(painter, {surfaceWidth - 8 - timeWidth_, surfaceHeight / 2 - 2 - timeLine_->height()}, timeColor_);
}

}  // namespace korvella::chat
