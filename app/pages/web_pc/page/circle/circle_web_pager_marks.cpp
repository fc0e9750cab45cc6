/*
 * Lays out and paints the dots and the two step arrows, and turns a tap on an arrow into a
 * `stepped` signal. Changes of count, page or size go through place(), which positions the child
 * items and enables or disables the arrows. face() then reads those positions and states back into
 * a snapshot that draws itself, so what is drawn stays where taps are taken. The scene node and
 * paint() both draw from that snapshot.
 */
#include "circle_web_pager_marks.h"

#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtQuick/QQuickWindow>

#include <array>

#include "kvl_design/src/components/painted/painted_row_text.h"
#include "kvl_design/src/components/painted/scene_painter.h"

namespace korvella::circle {

namespace {

constexpr qreal kDot = 6, kDotStep = 12, kDotsBottom = 16;
constexpr qreal kArrow = 32, kArrowInset = 12, kGlyph = 18, kDimmed = 0.4;
constexpr int kGlyphs[2] = {0xF10E, 0xF1DC};
const QColor kArrowFill(0, 0, 0, 0x66);

}  // namespace

struct PagerArrowFace {
  QPointF at;
  bool dimmed = false;
  design::ElidedLine glyph;
  QPointF glyphAt;
};

// Holds its own values, so drawing needs neither the item nor its children. With no dots the other
// fields keep their defaults and draw() leaves before using them.
struct PagerMarksFace {
  QSizeF size;
  QPointF dotsAt;
  int dots = 0;
  int lit = -1;
  QImage dot, litDot, disc;
  std::array<PagerArrowFace, 2> arrows;

  void draw(QPainter& painter) const {
    if (dots == 0) return;
    for (int i = 0; i < dots; ++i) painter.drawImage(dotsAt + QPointF(i * kDotStep, 0), i == lit ? litDot : dot);
    // A dimmed arrow's disc and glyph each take its opacity, as the scene gives each node of a faded item.
    const qreal opacity = painter.opacity();
    for (const PagerArrowFace& arrow : arrows) {
      painter.setOpacity(arrow.dimmed ? opacity * kDimmed : opacity);
      painter.drawImage(arrow.at, disc);
      arrow.glyph.draw(painter, arrow.at + arrow.glyphAt, Qt::white);
    }
    painter.setOpacity(opacity);
  }
};

// An arrow's spot: takes a tap while its arrow steps somewhere, with the pointing cursor over it.
class PagerArrow : public QQuickItem {
 public:
  PagerArrow(CircleWebPagerMarks* marks, int side) : QQuickItem(marks), marks_(marks), side_(side) {
    setObjectName(side == 0 ? QStringLiteral("circleWebMediaPrevious") : QStringLiteral("circleWebMediaNext"));
    setSize({kArrow, kArrow});
    setAcceptedMouseButtons(Qt::LeftButton);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // Accepting the press makes this item the mouse grabber, without which the release would not
  // arrive here.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Sliding off before letting go cancels the step. The target is worked out at release, from
    // the page and count of that moment. The whole 32 by 32 square counts, corners outside the
    // disc included.
    if (contains(event->position()) && marks_->stepsTo(side_)) emit marks_->stepped(marks_->target(side_));
  }

 private:
  CircleWebPagerMarks* marks_;
  int side_;
};

CircleWebPagerMarks::CircleWebPagerMarks(QQuickItem* parent)
    : QQuickPaintedItem(parent), dots_(new QQuickItem(this)), arrows_{new PagerArrow(this, 0), new PagerArrow(this, 1)} {
  setAntialiasing(true);
  dots_->setObjectName(QStringLiteral("circleWebMediaDots"));
  place();
}

void CircleWebPagerMarks::setCount(int value) {
  if (value == count_) return;
  count_ = value;
  place();
  emit changed();
}

void CircleWebPagerMarks::setCurrentIndex(int value) {
  if (value == currentIndex_) return;
  currentIndex_ = value;
  // The arrows step from page_, not from this index, so nothing needs placing again.
  update();
  emit changed();
}

void CircleWebPagerMarks::setPage(int value) {
  if (value == page_) return;
  page_ = value;
  // A new page can turn an arrow on or off: of 3 pages, page 0 has no previous (-1) and page 2 no
  // next (3).
  place();
  emit changed();
}

void CircleWebPagerMarks::setDotColor(const QColor& value) {
  if (value == dotColor_) return;
  dotColor_ = value;
  update();
  emit changed();
}

void CircleWebPagerMarks::setCurrentDotColor(const QColor& value) {
  if (value == currentDotColor_) return;
  currentDotColor_ = value;
  update();
  emit changed();
}

void CircleWebPagerMarks::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickPaintedItem::geometryChange(next, old);
  if (next.size() != old.size()) place();
}

// The dots' row centred near the bottom, the arrows centred down the sides, each where a centring anchor puts it.
void CircleWebPagerMarks::place() {
  const int dots = dotCount();
  // The last dot has no gap after it: 3 dots take 3 * 12 - 6 = 30.
  const qreal rowWidth = dots > 0 ? dots * kDotStep - (kDotStep - kDot) : 0;
  dots_->setPosition({design::centredStart(width(), rowWidth), height() - kDotsBottom - kDot});
  dots_->setSize({rowWidth, kDot});
  dots_->setVisible(dots > 0);
  const qreal y = design::centredStart(height(), kArrow);
  arrows_[0]->setPosition({kArrowInset, y});
  arrows_[1]->setPosition({width() - kArrow - kArrowInset, y});
  for (int side = 0; side < 2; ++side) {
    arrows_[side]->setVisible(dots > 0);
    arrows_[side]->setEnabled(stepsTo(side));
  }
  update();
}

// The lit dot within a window of five that follows the current page, keeping it in the middle away from the ends.
PagerMarksFace CircleWebPagerMarks::face() const {
  PagerMarksFace face;
  face.size = size();
  face.dots = dotCount();
  if (face.dots == 0) return face;
  const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
  // The window starts two before the current page, held between 0 and count - 5. Of 9 pages, index
  // 1 starts it at 0 and lights dot 1, index 4 starts it at 2 and lights dot 2, index 8 starts it
  // at 4 and lights dot 4. With five pages or fewer it starts at 0.
  face.lit = currentIndex_ - std::max(0, std::min(currentIndex_ - 2, count_ - 5));
  face.dotsAt = dots_->position();
  face.dot = design::discPicture(dotColor_, kDot, dpr);
  face.litDot = design::discPicture(currentDotColor_, kDot, dpr);
  face.disc = design::discPicture(kArrowFill, kArrow, dpr);
  for (int side = 0; side < 2; ++side) {
    PagerArrowFace& arrow = face.arrows[side];
    arrow.at = arrows_[side]->position();
    arrow.dimmed = !arrows_[side]->isEnabled();
    arrow.glyph.setIconGlyph(kGlyphs[side], int(kGlyph));
    arrow.glyphAt = {design::centredStart(kArrow, arrow.glyph.naturalWidth()),
                     design::centredStart(kArrow, arrow.glyph.height())};
  }
  return face;
}

void CircleWebPagerMarks::paint(QPainter* painter) { face().draw(*painter); }

QSGNode* CircleWebPagerMarks::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  // Without a node from here the base class takes over, which draws through paint().
  if (QSGNode* node = design::updateScenePaintedNode<PagerMarksFace>(window(), old,
                                                                     [&](PagerMarksFace& out) { out = face(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::circle
