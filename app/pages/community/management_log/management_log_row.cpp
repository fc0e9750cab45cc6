/*
 * Draws the fixed parts of a log entry's row in two stages. The setters store a value and either
 * lay the row out again, when it can move something, or only ask for a repaint, when it is a
 * colour. The layout keeps its positions and shaped lines in the item; they are then copied into a
 * `LogRowScene`, which draws from its own copy alone. Both ways of painting, the scene node and
 * the `QQuickPaintedItem` fallback, fill that scene through the same function, so they show the
 * same row.
 */
#include "app/pages/community/management_log/management_log_row.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>

#include <algorithm>
#include <utility>

#include "app/pages/community/management_log/management_log.h"
#include "kvl_design/src/components/painted/pictured_scene.h"
#include "kvl_design/src/components/painted/wrapped_lines.h"

namespace korvella::app::management_log {

namespace {

// Where a centring anchor puts an item `size` high (or wide) in a parent `parent` high: the parent's centre on a
// whole pixel, less the item's half, itself whole when the item's whole-pixel size is odd.
qreal centred(qreal parent, qreal size) {
  // A size of 16 in 20 lands at 10 - 8 = 2, and 17 in 20 at 10 - 9 = 1. An odd parent rounds its
  // centre up: 12 in 17 gives 9 - 6 = 3. An item larger than its parent gets a negative offset.
  const qreal half = int(size) % 2 ? (size + 1) / 2 : size / 2;
  return qCeil(qRound(parent) / 2.0) - half;
}

constexpr int kChevronOpen = 0xF25D, kChevronClosed = 0xF28F;

}  // namespace

void LogRowScene::draw(QPainter& painter) const {
  // The ground comes first and covers the full size: the item declares opaque painting, so each
  // pixel has to be filled here.
  painter.fillRect(QRectF(QPointF(0, 0), size), ground);
  painter.setPen(Qt::NoPen);
  painter.setBrush(disc);
  painter.drawEllipse(discRect);
  nameLine.draw(painter, nameAt, name);
  dateLine.draw(painter, dateAt, date);
  if (glyphDrawn) {
    glyphLine.draw(painter, glyphAt, glyph);
  } else {
    // Set again because the text lines were drawn since the last ellipse, and an outline must not
    // depend on the pen they leave.
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(dotRect);
  }
  // Steps through a copy, as drawing leaves the scene unchanged and it can be drawn again.
  QPointF at = titleAt;
  for (const design::ElidedLine& line : titleLines) {
    line.draw(painter, at, title);
    at.ry() += titleLineHeight;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(chevronDisc);
  painter.drawEllipse(chevronRect);
  chevronLine.draw(painter, chevronAt, chevron);
  painter.fillRect(dividerRect, divider);
}

// The fonts are made here for the empty family because `setFontFamily` returns early when given
// the empty name it starts with. Sizes and weights have to match the ones there.
ManagementLogRowPainter::ManagementLogRowPainter(QQuickItem* parent)
    : design::LaidOutPaintedItem(parent),
      nameFont_(design::sharedRowFont({}, 14, QFont::Medium)),
      dateFont_(design::sharedRowFont({}, 12, QFont::Normal)),
      titleFont_(design::sharedRowFont({}, 14, QFont::Normal)) {
  setAntialiasing(true);
  setOpaquePainting(true);
}

// The layout runs before the signal, so a handler reading `detailsY` already sees the value for
// the new text.
void ManagementLogRowPainter::setText(QString& field, const QString& value) {
  if (field == value) return;
  field = value;
  relayout();
  emit textsChanged();
}

void ManagementLogRowPainter::setIcon(int v) {
  if (v == icon_) return;
  icon_ = v;
  relayout();
  emit textsChanged();
}

// The open and closed chevrons are different glyphs, so the new one has to be measured and centred
// again.
void ManagementLogRowPainter::setExpanded(bool v) {
  if (v == expanded_) return;
  expanded_ = v;
  relayout();
  emit textsChanged();
}

void ManagementLogRowPainter::setGround(const QColor& v) {
  if (v == ground_) return;
  ground_ = v;
  update();
  emit looksChanged();
}

// The tokens are read out once here, so that filling a scene needs no lookup in the set. Colours
// move nothing, hence a repaint without a layout.
void ManagementLogRowPainter::setColors(const QVariant& v) {
  colors_ = v;
  text01_ = design::themeToken(v, "text01");
  text02_ = design::themeToken(v, "text02");
  text03_ = design::themeToken(v, "text03");
  primary_ = design::themeToken(v, "schemesPrimary");
  background03_ = design::themeToken(v, "background03");
  border05_ = design::themeToken(v, "border05");
  fill01_ = design::themeToken(v, "fill01");
  update();
  emit looksChanged();
}

void ManagementLogRowPainter::setFontFamily(const QString& v) {
  if (v == fontFamily_) return;
  fontFamily_ = v;
  nameFont_ = design::sharedRowFont(v, 14, QFont::Medium);
  dateFont_ = design::sharedRowFont(v, 12, QFont::Normal);
  titleFont_ = design::sharedRowFont(v, 14, QFont::Normal);
  // The wrapped title is remembered by text and width, not by font; without this reset the lines
  // of the old family would stay.
  wrappedWidth_ = -1;
  relayout();
  emit looksChanged();
}

void ManagementLogRowPainter::relayout() {
  // Until QML has finished creating the item, the setters only store their values, and `detailsY`
  // stays 0.
  if (!isComponentComplete()) return;
  const qreal bodyWidth = width() - kBodyX - kRightMargin;

  // The first line: the name, cut to leave room for the date after it, and the date centred on it.
  dateLine_.set(date_, dateFont_, -1);
  const qreal dateWidth = dateLine_.naturalWidth();
  nameLine_.set(nickname_, nameFont_, -1);
  // The name is first measured uncut, then limited. At a row width of 400 the body is 400 - 60 -
  // 16 = 324, so a date 100 wide leaves the name at most 324 - 100 - 8 = 216.
  const qreal nameWidth = std::min(nameLine_.naturalWidth(), bodyWidth - dateWidth - 8);
  nameLine_.set(nickname_, nameFont_, nameWidth);
  const qreal firstHeight = std::max(nameLine_.height(), dateLine_.height());
  nameAt_ = {kBodyX, kPadding};
  // On a very narrow row the room for the name can fall below zero; the clamp keeps the date from
  // sliding left of the body.
  dateAt_ = {kBodyX + std::max<qreal>(nameWidth, 0) + 8, kPadding + centred(firstHeight, dateLine_.height())};

  // The title between the glyph and the chevron, on as many lines as it takes, the glyph and chevron centred on it.
  const qreal titleWidth = bodyWidth - kGlyphSize - 6 - kChevronSize - 8;
  if (title_ != wrappedTitle_ || titleWidth != wrappedWidth_) {
    wrappedTitle_ = title_;
    wrappedWidth_ = titleWidth;
    titleLines_ = design::wrappedElidedLines(title_, titleFont_, titleWidth);
  }
  titleLineHeight_ = titleLines_.empty() ? 0 : titleLines_.front().height();
  const qreal textHeight = titleLineHeight_ * qreal(titleLines_.size());
  const qreal titleTop = kPadding + firstHeight + 6;
  // At least the chevron's height, so a short or empty title still leaves room for it. Two lines
  // of 20 make 40, and the chevron then sits 10 below the title's top.
  const qreal titleHeight = std::max<qreal>(textHeight, 20);
  titleAt_ = {kBodyX + kGlyphSize + 6, titleTop + centred(titleHeight, textHeight)};

  glyphDrawn_ = ManagementLogIcons::drawnGlyph(icon_);
  glyphLine_.setIconGlyph(glyphDrawn_ ? icon_ : 0, int(kGlyphSize));
  const qreal glyphTop = titleTop + centred(titleHeight, kGlyphSize);
  glyphAt_ = {kBodyX + centred(kGlyphSize, glyphLine_.naturalWidth()),
              glyphTop + centred(kGlyphSize, glyphLine_.height())};
  // Half the glyph's box, so 8 wide and 4 in from each of its edges.
  dotRect_ = {kBodyX + centred(kGlyphSize, kGlyphSize / 2), glyphTop + centred(kGlyphSize, kGlyphSize / 2),
              kGlyphSize / 2, kGlyphSize / 2};

  chevronLine_.setIconGlyph(expanded_ ? kChevronOpen : kChevronClosed, 12);
  chevronRect_ = {kBodyX + bodyWidth - kChevronSize, titleTop + centred(titleHeight, kChevronSize), kChevronSize,
                  kChevronSize};
  chevronAt_ = chevronRect_.topLeft() + QPointF(centred(kChevronSize, chevronLine_.naturalWidth()),
                                                centred(kChevronSize, chevronLine_.height()));

  update();
  const qreal detailsY = titleTop + titleHeight + 6;
  if (detailsY == detailsY_) return;
  detailsY_ = detailsY;
  emit detailsYChanged();
}

void ManagementLogRowPainter::updateScene(LogRowScene& scene) const {
  scene.size = size();
  scene.ground = ground_;
  scene.disc = fill01_;
  scene.name = text01_;
  scene.date = text03_;
  scene.title = text02_;
  scene.glyph = text02_;
  scene.dot = primary_;
  scene.chevronDisc = background03_;
  scene.chevron = text03_;
  scene.divider = border05_;
  scene.nameLine = nameLine_;
  scene.dateLine = dateLine_;
  scene.glyphLine = glyphLine_;
  scene.chevronLine = chevronLine_;
  scene.titleLines = titleLines_;
  scene.nameAt = nameAt_;
  scene.dateAt = dateAt_;
  scene.glyphAt = glyphAt_;
  scene.titleAt = titleAt_;
  scene.chevronAt = chevronAt_;
  scene.discRect = {kFaceX, kPadding, kFaceSize, kFaceSize};
  scene.dotRect = dotRect_;
  scene.chevronRect = chevronRect_;
  // Uses the item's current height, which includes whatever room the row gives its opened details,
  // so the line stays at the foot.
  scene.dividerRect = {kBodyX, height() - 1, width() - kBodyX, 1};
  scene.titleLineHeight = titleLineHeight_;
  scene.glyphDrawn = glyphDrawn_;
}

void ManagementLogRowPainter::paint(QPainter* painter) {
  LogRowScene scene;
  updateScene(scene);
  scene.draw(*painter);
}

QSGNode* ManagementLogRowPainter::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // A null result means no picture node could be provided; the base class then takes over and
  // draws through `paint`.
  if (QSGNode* node = design::updatePicturedSceneNode<LogRowScene>(
          *this, old, [&](LogRowScene& scene) { updateScene(scene); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::app::management_log
