/*
 * Measures a conversation row's texts and turns them into a snapshot that can be drawn. Setters
 * that change a text or the font lead to measure(), which publishes the sizes the layout binds to;
 * textScene() then lays the lines out at their real widths, and both paint() and updatePaintNode()
 * draw from its result. Two process-wide caches serve the rows: shaped times and bubbles under
 * sharedLock(), and finished line pictures under a lock of their own. Where both locks are needed,
 * sharedLock() is taken first.
 */
#include "app/pages/chat/list/src/dm_row_painter.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include "kvl_design/src/components/painted/scene_painter.h"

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
  // The zero character keeps the two parts apart: family "ab" with text "c" must not meet family
  // "a" with text "bc".
  const QString key = family + QChar(0) + text;
  const QMutexLocker locked(&sharedLock());
  auto it = pieces.find(key);
  if (it != pieces.end()) return *it;
  // Clearing drops only the table's references: a row that holds a piece keeps it alive through
  // its own pointer.
  if (pieces.size() > 256) pieces.clear();
  auto piece = std::make_shared<T>();
  // Runs with the lock held, and the mutex is not recursive, so `make` must not take sharedLock()
  // itself.
  make(*piece);
  return *pieces.insert(key, piece);
}

}  // namespace

// The fonts are made here for the empty family because setFontFamily() returns early when given
// the empty default.
DmRowPainter::DmRowPainter(QQuickItem* parent)
    : QQuickPaintedItem(parent),
      titleFont_(design::sharedRowFont({}, 14, QFont::DemiBold)),
      smallFont_(design::sharedRowFont({}, 12, QFont::Normal)) {
  setAntialiasing(true);
}

void DmRowPainter::setFontFamily(const QString& v) {
  if (v == fontFamily_) return;
  // Both fonts are replaced before update() emits changed(), so its handlers already find them in
  // place.
  titleFont_ = design::sharedRowFont(v, 14, QFont::DemiBold);
  smallFont_ = design::sharedRowFont(v, 12, QFont::Normal);
  update(fontFamily_, v);
  measure();
}

void DmRowPainter::componentComplete() {
  // The base call marks the item complete; before it, measure() would return without doing
  // anything, as it did for the setters run during creation.
  QQuickPaintedItem::componentComplete();
  measure();
}

// Returns true only when a measure differs from the published one, and only then emits
// metricsChanged().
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
  // Set after both checks above, since each compares it to find out whether its piece belongs to
  // an older font.
  timeFamily_ = fontFamily_;
  // A width of -1 means no limit; textScene() sets both lines again with their real widths.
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
  // Only the outermost end of nested batches reports, and only if a field changed. Measuring is
  // not held back: a text set inside a batch can still emit metricsChanged() at once.
  if (--batch_ > 0 || !batchChanged_) return;
  batchChanged_ = false;
  QQuickPaintedItem::update();
  emit changed();
}

void DmRowPainter::paint(QPainter* painter) { textScene(size()).draw(*painter); }

namespace {

// All that decides a line's pixels. `font` is 0 for the title font and 1 for the small one; `dx`
// and `dy` are fractions of a device pixel.
struct LineKey {
  QString text, family;
  int font;
  QRgb color;
  qreal dx, dy, width, dpr;
  bool operator==(const LineKey& o) const {
    return text == o.text && color == o.color && dx == o.dx && dy == o.dy && width == o.width && dpr == o.dpr &&
           font == o.font && family == o.family;
  }
};
// Leaves out dy, width and dpr: equal keys still hash alike, and operator== settles the
// collisions.
size_t qHash(const LineKey& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.family, k.font, k.color, k.dx); }

struct LinePictures {
  QMutex lock;
  QHash<LineKey, QImage> pictures;
};
LinePictures& linePictures() {
  static LinePictures cache;
  return cache;
}

// Room around a line's box, in device pixels, for glyphs reaching past it.
constexpr int kLineMargin = 2;

// `line` (laid out `width` wide) drawn at `at` in `color` as it would be drawn on a transparent row picture of
// this pixel ratio: the picture keeps the part of `at` under a whole device pixel, and is laid on whole device
// pixels. Shared by every row; rows may sync on several windows' render threads.
DmLinePicture linePicture(const design::ElidedLine& line, int font, const QString& family, qreal width, QPointF at,
                          const QColor& color, qreal dpr) {
  // The empty result has a null image, which DmTextScene::draw() skips.
  if (line.text().isEmpty() || color.alpha() == 0) return {};
  const QPointF device = at * dpr;
  // Floor, not truncation, keeps the fraction within 0 to 1 for negative positions too. At x =
  // 10.3 and a ratio of 1.5, the device position 15.45 splits into 15 and 0.45.
  const QPoint whole(qFloor(device.x()), qFloor(device.y()));
  const QPointF part = device - whole;
  LineKey key{line.text(), family, font, color.rgba(), part.x(), part.y(), width, dpr};
  auto& [lock, pictures] = linePictures();
  // The picture starts a margin before the line: in that example at device pixel 13.
  const QPointF placed = QPointF(whole - QPoint(kLineMargin, kLineMargin)) / dpr;
  {
    const QMutexLocker locked(&lock);
    if (auto it = pictures.constFind(key); it != pictures.constEnd()) return {*it, placed};
  }
  const qreal shown = width >= 0 ? qMin(width, line.naturalWidth()) : line.naturalWidth();
  // With a fraction of 0.45, 40 shown units and a ratio of 1.5, the width is 61 pixels plus 4 of
  // margin, so 65.
  const QSize size(qCeil(part.x() + shown * dpr) + 2 * kLineMargin,
                   qCeil(part.y() + line.height() * dpr) + 2 * kLineMargin);
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(dpr);
  picture.fill(Qt::transparent);
  {
    // The painter ends with this block, so the picture is finished before it is stored and handed
    // out.
    QPainter p(&picture);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    line.draw(p, (part + QPointF(kLineMargin, kLineMargin)) / dpr, color);
  }
  // The lock is not held while drawing, so two threads may draw the same line; the later insert
  // just replaces an equal picture.
  const QMutexLocker locked(&lock);
  if (pictures.size() >= 384) pictures.clear();
  pictures.insert(std::move(key), picture);
  return {picture, placed};
}

}  // namespace

void DmRowPainter::dropLinePictures() {
  auto& [lock, pictures] = linePictures();
  const QMutexLocker locked(&lock);
  pictures.clear();
}

// Changes the item's own lines, so it relies on the GUI thread being blocked while
// updatePaintNode() runs.
DmTextScene DmRowPainter::textScene(QSizeF surface) {
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
  // The title leaves room for the time.
  const qreal titleWidth = lineWidth_ - timeWidth_ - 8;
  titleLine_.set(title_, titleFont_, titleWidth);
  previewLine_.set(preview_, smallFont_, lineWidth_);
  DmTextScene scene;
  scene.size = surface;
  if (titleShown_)
    scene.title = linePicture(titleLine_, 0, fontFamily_, titleWidth, {lineX_, titleY_}, titleColor_, dpr);
  if (previewShown_)
    scene.preview = linePicture(previewLine_, 1, fontFamily_, lineWidth_, {lineX_, previewY_}, previewColor_, dpr);
  if (timeLine_) {
    // Held through linePicture() because other rows may be using the same line object.
    const QMutexLocker locked(&sharedLock());
    // Ends 8 units from the right edge, with its bottom 2 above the middle. On a 200 by 54
    // surface, a time 40 wide and 15 high lands at (152, 10).
    const QPointF at(surface.width() - 8 - timeWidth_, surface.height() / 2 - 2 - timeLine_->height());
    scene.time = linePicture(*timeLine_, 1, fontFamily_, -1, at, timeColor_, dpr);
  }
  if (badgeShown_ && bubble_) {
    scene.bubble = bubble_;
    scene.badgeBox = badgeBox_;
    scene.badgeColor = badgeColor_;
    scene.badgeTextColor = badgeTextColor_;
  }
  return scene;
}

void DmTextScene::draw(QPainter& painter) const {
  if (bubble) {
    const QMutexLocker locked(&sharedLock());
    bubble->draw(painter, badgeBox, badgeColor, badgeTextColor);
  }
  for (const DmLinePicture* line : {&title, &preview, &time})
    if (!line->image.isNull()) painter.drawImage(line->at, line->image);
}

QSGNode* DmRowPainter::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // A null node from the helper means the base class takes over and draws through paint().
  if (QSGNode* node = design::updateScenePaintedNode<DmTextScene>(window(), old,
                                                                  [&](DmTextScene& out) { out = textScene(size()); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::chat
