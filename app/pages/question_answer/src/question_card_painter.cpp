#include "app/pages/question_answer/src/question_card_painter.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>

#include <algorithm>

#include <QtQml/QQmlEngine>

#include "kvl_design/src/components/painted/picture_loader.h"
#include "kvl_design/src/components/painted/pictured_scene.h"
#include "kvl_design/src/components/painted/scene_painter.h"
#include "kvl_design/src/components/painted/wrapped_lines.h"

namespace korvella::qa {

namespace {

struct BadgeLook {
  const char* name;
  int glyph;
  QRgb color;
};
constexpr BadgeLook kBadgeLooks[] = {
    {"recommended", 0xF226, 0xFF8A00}, {"pinned", 0xF22F, 0x2F80ED}, {"onlyMe", 0xF1BE, 0x8E44AD}};
constexpr qreal kBadgeSize = 18, kBadgeSpacing = 4;
constexpr int kViewGlyph = 0xF1B4, kCommentGlyph = 0xF174, kDeletedGlyph = 0xF224, kPlayGlyph = 0xF1C6;
constexpr qreal kPlaySize = 24;

}  // namespace

void QuestionCardScene::draw(QPainter& painter) const {
  const QRectF box(QPointF(0, 0), size);
  painter.setPen(Qt::NoPen);
  // A bordered box as a Rectangle node draws it: the border's colour filled whole, the inside filled over it.
  painter.setBrush(borderWidth > 0 ? border : fill);
  painter.drawRoundedRect(box, 12, 12);
  if (borderWidth > 0) {
    painter.setBrush(fill);
    const qreal in = borderWidth;
    painter.drawRoundedRect(box.adjusted(in, in, -in, -in), 12 - in, 12 - in);
  }
  if (!coverRect.isEmpty()) {
    if (cover.isNull()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(placeholder);
      painter.drawRoundedRect(coverRect, coverRadius, coverRadius);
    } else {
      painter.drawImage(coverRect, cover);
    }
    if (!playBadge.isEmpty()) {
      painter.drawImage(playBadge, playDisc);
      playGlyph.draw(painter, playGlyphAt, Qt::white);
    }
  }
  for (const Badge& badge : badges) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(badge.fill);
    painter.drawRoundedRect(badge.box, 4, 4);
    badge.glyph.draw(painter, badge.glyphAt, badge.color);
  }
  for (const Piece& piece : pieces) piece.line.draw(painter, piece.at, piece.color);
}

QuestionCardPainter::QuestionCardPainter(QQuickItem* parent)
    : design::LaidOutPaintedItem(parent),
      titleFont_(design::sharedRowFont({}, 14, QFont::Medium)),
      smallFont_(design::sharedRowFont({}, 12, QFont::Normal)) {
  setAntialiasing(true);
}

void QuestionCardPainter::setMobileBrowser(bool v) {
  if (v == mobileBrowser_) return;
  mobileBrowser_ = v;
  titleFont_ = design::sharedRowFont({}, v ? 16 : 14, QFont::Medium);
  relayout();
  emit changed();
}

void QuestionCardPainter::setColors(const QVariant& v) {
  colors_ = v;
  fill_ = design::themeToken(v, "background03");
  line_ = design::themeToken(v, "line04");
  accent_ = design::themeToken(v, "primary03");
  text01_ = design::themeToken(v, "text01");
  text03_ = design::themeToken(v, "text03");
  icon03_ = design::themeToken(v, "icon03");
  red_ = design::themeToken(v, "redPrimary");
  placeholder_ = design::themeToken(v, "fill02");
  scrim_ = design::themeToken(v, "scrimSecondary");
  update();
  emit changed();
}

void QuestionCardPainter::setCoverUrl(const QString& v) {
  if (v == coverUrl_) return;
  coverUrl_ = v;
  relayout();
  fetchCover();
  emit changed();
}

QRectF QuestionCardPainter::coverRect() const {
  if (!hasCover()) return {};
  return {width() - kPadding - coverWidth(), kPadding, coverWidth(), contentHeight_};
}

QRectF QuestionCardPainter::playBadge() const {
  if (!hasCover() || !isVideo_) return {};
  const QRectF cover = coverRect();
  // The phone card puts it in the cover's top right corner, the desktop one in its middle.
  const QPointF at = mobileBrowser_ ? QPointF(cover.width() - kPlaySize - 4, 4)
                                    : QPointF((cover.width() - kPlaySize) / 2, (cover.height() - kPlaySize) / 2);
  return {cover.topLeft() + at, QSizeF(kPlaySize, kPlaySize)};
}

void QuestionCardPainter::fetchCover() {
  const bool wasReady = coverReady();
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
  const QSize pixels(qCeil(coverWidth() * dpr), qCeil(contentHeight_ * dpr));
  QImage next;
  if (hasCover() && isComponentComplete()) {
    const QString asked = coverUrl_;
    const auto result = design::PictureLoader::picture(qmlEngine(this), QUrl(coverUrl_), pixels, this, [this, asked] {
      if (asked == coverUrl_) fetchCover();
    });
    next = result.picture;
  }
  coverPixels_ = pixels;
  if (next.cacheKey() == cover_.cacheKey() && next.isNull() == cover_.isNull()) return;
  cover_ = next;
  update();
  if (wasReady != coverReady()) emit coverReadyChanged();
}

void QuestionCardPainter::componentComplete() {
  LaidOutPaintedItem::componentComplete();
  fetchCover();
}

void QuestionCardPainter::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickPaintedItem::itemChange(change, data);
  if ((change == ItemSceneChange && data.window) || change == ItemDevicePixelRatioHasChanged) fetchCover();
}

void QuestionCardPainter::relayout() {
  if (!isComponentComplete()) return;
  const qreal innerWidth = width() - 2 * kPadding;
  const qreal textWidth = innerWidth - (hasCover() ? coverWidth() + kGap : 0);

  // The badges in their order before the first line; the title's lines all start after them.
  badgePieces_.clear();
  for (const BadgeLook& look : kBadgeLooks) {
    if (!badges_.contains(QLatin1String(look.name))) continue;
    QuestionCardScene::Badge badge;
    badge.box = {kPadding + qreal(badgePieces_.size()) * (kBadgeSize + kBadgeSpacing), kPadding + 2, kBadgeSize,
                 kBadgeSize};
    badge.color = QColor::fromRgb(look.color);
    badge.fill = badge.color;
    badge.fill.setAlphaF(0.14f);
    badge.glyph.setIconGlyph(look.glyph, 12);
    badge.glyphAt = badge.box.topLeft() + QPointF(design::centredStart(kBadgeSize, badge.glyph.naturalWidth()),
                                                  design::centredStart(kBadgeSize, badge.glyph.height()));
    badgePieces_.push_back(std::move(badge));
  }
  const qreal badgeWidth =
      badgePieces_.empty() ? 0 : qreal(badgePieces_.size()) * (kBadgeSize + kBadgeSpacing) - kBadgeSpacing;
  const qreal indent = badgePieces_.empty() ? 0 : badgeWidth + 6;
  const qreal lineWidth = textWidth - indent;
  if (title_ != wrappedTitle_ || titleFont_ != wrappedFont_ || lineWidth != wrappedWidth_) {
    wrappedTitle_ = title_;
    wrappedFont_ = titleFont_;
    wrappedWidth_ = lineWidth;
    titleLines_.clear();
    design::ElidedLine whole;
    whole.set(title_, titleFont_, -1);
    // Most titles fit on one line: they are shaped once, without a wrapping layout.
    const QStringList lines =
        whole.naturalWidth() <= lineWidth ? QStringList{title_} : design::shownLines(title_, titleFont_, lineWidth, 2);
    for (const QString& text : lines) {
      titleLines_.emplace_back();
      titleLines_.back().set(text, titleFont_, -1);
    }
  }
  titleLineHeight_ = titleLines_.empty() ? 0 : titleLines_.front().height();
  const qreal titleHeight = titleLineHeight_ * qreal(titleLines_.size());
  titleAt_ = {kPadding + indent, kPadding};

  // The counters' row: each glyph centred on the row, the texts at its top, 4 between visible pieces.
  views_.set(viewText_, smallFont_, -1);
  comments_.set(commentText_, smallFont_, -1);
  time_.set(timeText_, smallFont_, -1);
  viewGlyph_.setIconGlyph(kViewGlyph, 14);
  commentGlyph_.setIconGlyph(kCommentGlyph, 14);
  const qreal countersHeight = std::max({viewGlyph_.height(), views_.height(), commentGlyph_.height(),
                                         comments_.height(), timeText_.isEmpty() ? 1 : time_.height()});
  const qreal contentHeight = mobileBrowser_ ? (hasCover() ? 72 : titleHeight + 8 + countersHeight) : 70;
  const qreal textHeight = mobileBrowser_ && !hasCover() ? titleHeight + 8 + countersHeight : contentHeight;
  const qreal countersY = kPadding + textHeight - countersHeight;
  qreal x = 0;
  viewGlyphAt_ = {kPadding + x, countersY + design::centredStart(countersHeight, viewGlyph_.height())};
  x += viewGlyph_.naturalWidth() + 4;
  viewsAt_ = {kPadding + x, countersY};
  x += views_.naturalWidth() + 4 + 8 + 4;
  commentGlyphAt_ = {kPadding + x, countersY + design::centredStart(countersHeight, commentGlyph_.height())};
  x += commentGlyph_.naturalWidth() + 4;
  commentsAt_ = {kPadding + x, countersY};
  x += comments_.naturalWidth() + 4;
  // The phone card puts the time at the right end, the desktop one after the counters.
  x += mobileBrowser_ ? std::max<qreal>(8, textWidth - x - time_.naturalWidth()) : 12;
  timeAt_ = {kPadding + x + 4, countersY};

  const qreal rowHeight = std::max(textHeight, hasCover() ? contentHeight : 0);
  qreal innerHeight = rowHeight;
  if (isDeleted_) {
    deletedGlyph_.setIconGlyph(kDeletedGlyph, 14);
    deleted_.set(deletedText_, smallFont_, -1);
    const qreal lineHeight = std::max(deletedGlyph_.height(), deleted_.height());
    const qreal top = kPadding + rowHeight + 8;
    deletedGlyphAt_ = {kPadding, top + design::centredStart(lineHeight, deletedGlyph_.height())};
    deletedAt_ = {kPadding + deletedGlyph_.naturalWidth() + 4, top};
    innerHeight += 8 + lineHeight;
  }
  playGlyph_.setIconGlyph(kPlayGlyph, 12);
  update();
  const qreal cardHeight = innerHeight + 2 * kPadding;
  if (contentHeight == contentHeight_ && cardHeight == cardHeight_) return;
  const bool coverResized = contentHeight != contentHeight_;
  contentHeight_ = contentHeight;
  cardHeight_ = cardHeight;
  if (coverResized) fetchCover();
  emit metricsChanged();
}

void QuestionCardPainter::updateScene(QuestionCardScene& scene) const {
  scene.size = size();
  scene.fill = fill_;
  scene.borderWidth = borderWidth();
  scene.border = selected_ && !mobileBrowser_ ? accent_ : line_;
  scene.badges = badgePieces_;
  scene.coverRect = coverRect();
  scene.coverRadius = coverRadius();
  scene.placeholder = placeholder_;
  scene.cover = cover_;
  scene.playBadge = playBadge();
  if (!scene.playBadge.isEmpty()) {
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
    scene.playDisc = design::discPicture(scrim_, kPlaySize, dpr);
    scene.playGlyph = playGlyph_;
    scene.playGlyphAt = scene.playBadge.topLeft() + QPointF(design::centredStart(kPlaySize, playGlyph_.naturalWidth()),
                                                            design::centredStart(kPlaySize, playGlyph_.height()));
  }
  scene.pieces.clear();
  QPointF at = titleAt_;
  for (const design::ElidedLine& line : titleLines_) {
    scene.pieces.push_back({line, at, text01_});
    at.ry() += titleLineHeight_;
  }
  scene.pieces.push_back({viewGlyph_, viewGlyphAt_, icon03_});
  scene.pieces.push_back({views_, viewsAt_, text03_});
  scene.pieces.push_back({commentGlyph_, commentGlyphAt_, icon03_});
  scene.pieces.push_back({comments_, commentsAt_, text03_});
  if (!timeText_.isEmpty()) scene.pieces.push_back({time_, timeAt_, text03_});
  if (isDeleted_) {
    scene.pieces.push_back({deletedGlyph_, deletedGlyphAt_, red_});
    scene.pieces.push_back({deleted_, deletedAt_, red_});
  }
}

void QuestionCardPainter::paint(QPainter* painter) {
  QuestionCardScene scene;
  updateScene(scene);
  scene.draw(*painter);
}

QSGNode* QuestionCardPainter::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updatePicturedSceneNode<QuestionCardScene>(
          *this, old, [&](QuestionCardScene& scene) { updateScene(scene); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::qa
