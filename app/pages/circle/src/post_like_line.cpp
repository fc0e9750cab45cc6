#include "app/pages/circle/src/post_like_line.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <algorithm>
#include <array>

#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::circle {

// The line's plain text laid out as the styled Text lays it out: the coloured run its own format range, so the
// line breaks into the same shaped pieces. Laid out on the GUI thread; its runs are taken on the render thread.
struct PostLikeLineShape {
  quint64 id = 0;
  QTextLayout layout;
  int runStart = 0, runLength = 0;
  QColor runColor;
  qreal width = 0, height = 0;
  mutable QMutex lock;
};

namespace {

struct PostLikeLineFace {
  QSizeF size;
  QRectF bounds;
  std::shared_ptr<const PostLikeLineShape> shape;
  design::ElidedLine chevron;
  QPointF textAt, chevronAt;
  QColor color, chevronColor;

  // A glyph run holds the font data of the thread that made it: each render thread takes and keeps its own runs
  // of a shared shape (before, in and after the coloured run).
  const std::array<QList<QGlyphRun>, 3>& runs() const {
    thread_local QHash<quint64, std::array<QList<QGlyphRun>, 3>> kept;
    if (auto it = kept.constFind(shape->id); it != kept.constEnd()) return *it;
    const int end = shape->runStart + shape->runLength, all = int(shape->layout.text().size());
    std::array<QList<QGlyphRun>, 3> made;
    {
      const QMutexLocker locked(&shape->lock);
      if (shape->runStart > 0) made[0] = shape->layout.glyphRuns(0, shape->runStart);
      if (shape->runLength > 0) made[1] = shape->layout.glyphRuns(shape->runStart, shape->runLength);
      if (all > end) made[2] = shape->layout.glyphRuns(end, all - end);
    }
    if (kept.size() >= 64) kept.clear();
    return *kept.insert(shape->id, std::move(made));
  }
  void draw(QPainter& painter) const {
    if (shape && !shape->layout.text().isEmpty()) {
      const auto& pieces = runs();
      const QColor pens[3] = {color, shape->runColor.isValid() ? shape->runColor : color, color};
      for (int i = 0; i < 3; ++i) {
        painter.setPen(pens[i]);
        for (const QGlyphRun& run : pieces[i]) painter.drawGlyphRun(textAt, run);
      }
    }
    chevron.draw(painter, chevronAt, chevronColor);
  }
};

// The text without its one font tag, with where the tag's run falls and its colour.
std::shared_ptr<PostLikeLineShape> laidOut(const QString& styled) {
  static quint64 lastId = 0;
  auto shape = std::make_shared<PostLikeLineShape>();
  shape->id = ++lastId;
  QString plain = styled;
  static const QString open = QStringLiteral("<font color=\""), close = QStringLiteral("</font>");
  const qsizetype at = styled.indexOf(open);
  const qsizetype colourEnd = at < 0 ? -1 : styled.indexOf(QStringLiteral("\">"), at + open.size());
  const qsizetype closeAt = colourEnd < 0 ? -1 : styled.indexOf(close, colourEnd + 2);
  if (closeAt >= 0) {
    shape->runColor = QColor(styled.mid(at + open.size(), colourEnd - at - open.size()));
    const QString run = styled.mid(colourEnd + 2, closeAt - colourEnd - 2);
    plain = styled.left(at) + run + styled.mid(closeAt + close.size());
    shape->runStart = int(at);
    shape->runLength = int(run.size());
  }
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setUseDesignMetrics(true);
  QTextLayout& layout = shape->layout;
  layout.setCacheEnabled(true);
  layout.setFont(design::sharedRowFont({}, PostLikeLine::kPixelSize, QFont::Normal));
  layout.setTextOption(option);
  layout.setText(plain);
  if (shape->runLength > 0) {
    QTextLayout::FormatRange range;
    range.start = shape->runStart;
    range.length = shape->runLength;
    range.format.setForeground(shape->runColor);
    layout.setFormats({range});
  }
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(FLT_MAX);
  line.setPosition({0, 0});
  layout.endLayout();
  shape->width = line.naturalTextWidth();
  shape->height = line.height();
  return shape;
}

// One shape per line for every opening of a post: a post opened again (or another with as many likes) finds its
// line shaped already. Made and looked up on the GUI thread.
std::shared_ptr<const PostLikeLineShape> shapeOf(const QString& styled) {
  // Never destroyed: a shape's layout must not outlive the application's fonts.
  static auto& shapes = *new QHash<QString, std::shared_ptr<const PostLikeLineShape>>;
  if (auto it = shapes.constFind(styled); it != shapes.constEnd()) return *it;
  if (shapes.size() >= 256) shapes.clear();
  return *shapes.insert(styled, laidOut(styled));
}

}  // namespace

PostLikeLine::PostLikeLine(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  chevron_.setIconGlyph(kChevronCodePoint, kChevronSize);
  shape_ = shapeOf({});
  relayout();
}

void PostLikeLine::setText(const QString& value) {
  if (value == text_) return;
  text_ = value;
  shape_ = shapeOf(value);
  relayout();
}

void PostLikeLine::setColor(const QColor& value) {
  if (value == color_) return;
  color_ = value;
  update();
  emit changed();
}

void PostLikeLine::setChevronColor(const QColor& value) {
  if (value == chevronColor_) return;
  chevronColor_ = value;
  update();
  emit changed();
}

void PostLikeLine::setTrailingWidth(qreal value) {
  if (value == trailingWidth_) return;
  trailingWidth_ = value;
  relayout();
}

void PostLikeLine::setTrailingHeight(qreal value) {
  if (value == trailingHeight_) return;
  trailingHeight_ = value;
  relayout();
}

qreal PostLikeLine::trailingX() const { return shape_->width + kSpacing + chevron_.naturalWidth() + kSpacing; }

// A row 4 pixels apart, as high as its tallest piece, each piece centred in it as its anchors centred it.
void PostLikeLine::relayout() {
  const qreal chevronWidth = chevron_.naturalWidth(), chevronHeight = chevron_.height();
  const qreal height = std::max({shape_->height, chevronHeight, trailingHeight_});
  const qreal width = trailingWidth_ > 0 ? trailingX() + trailingWidth_ : shape_->width + kSpacing + chevronWidth;
  textAt_ = {0, design::centredStart(height, shape_->height)};
  chevronAt_ = {shape_->width + kSpacing, design::centredStart(height, chevronHeight)};
  setImplicitSize(width, height);
  update();
  emit changed();
}

void PostLikeLine::paint(QPainter* painter) {
  PostLikeLineFace{size(), {}, shape_, chevron_, textAt_, chevronAt_, color_, chevronColor_}.draw(*painter);
}

QSGNode* PostLikeLine::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<PostLikeLineFace>(window(), old, [&](PostLikeLineFace& out) {
        out = {size(),  QRectF(QPointF(0, 0), QSizeF(implicitWidth(), implicitHeight())).adjusted(-4, -4, 4, 4),
               shape_,  chevron_,
               textAt_, chevronAt_,
               color_,  chevronColor_};
      }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::circle
