#include "app/pages/circle/src/comment_body.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>

#include <algorithm>
#include <iterator>

#include "kvl_design/src/components/painted/scene_painter.h"
#include "kvl_design/src/components/painted/wrapped_lines.h"

namespace korvella::circle {

namespace {

QFont bodyFont() { return design::sharedRowFont({}, CommentBody::kPixelSize, QFont::Normal); }

}  // namespace

// One empty line until laid out, as an empty Text item has: a one-line body then tells nobody its count changed.
CommentBody::CommentBody(QQuickItem* parent) : design::LaidOutPaintedItem(parent), lines_(1) {
  setAntialiasing(true);
  lines_.front().set({}, bodyFont(), -1);
}

void CommentBody::setText(const QString& value) {
  if (setAndRelayout(text_, value)) emit textChanged();
}

void CommentBody::setColor(const QColor& value) {
  if (value == color_) return;
  color_ = value;
  update();
  emit colorChanged();
}

// Each paragraph wrapped on its own lines, each line below the one before by its height (a line holding a fallback
// font's glyphs may be taller), as the Text item stacks them; its implicit width is the whole text's unwrapped, as
// the Text item measures it, its implicit height the lines', to whole pixels up. Laid out again only for a new
// text or width.
void CommentBody::relayout() {
  if (!isComponentComplete() || (text_ == wrappedText_ && width() == wrappedWidth_)) return;
  const QFont font = bodyFont();
  if (text_ != wrappedText_) {
    design::ElidedLine whole;
    whole.set(text_, font, -1);
    naturalWidth_ = whole.naturalWidth();
  }
  wrappedText_ = text_;
  wrappedWidth_ = width();
  const int lineCount = int(lines_.size());
  const bool overflowed = overflows();
  lines_.clear();
  for (const QString& paragraph : text_.split(u'\n')) {
    std::vector<design::ElidedLine> lines = design::wrappedElidedLines(paragraph, font, width());
    lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  }
  qreal height = 0;
  for (const design::ElidedLine& line : lines_) height += line.height();
  setImplicitSize(naturalWidth_, qCeil(height));
  update();
  if (int(lines_.size()) != lineCount || overflows() != overflowed) emit laidOut();
}

void CommentBody::paint(QPainter* painter) { design::StackedLinesFace::of(*this, lines_, 1, color_).draw(*painter); }

QSGNode* CommentBody::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = design::updateScenePaintedNode<design::StackedLinesFace>(
          window(), old, [&](design::StackedLinesFace& out) { out = design::StackedLinesFace::of(*this, lines_, 1, color_); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::circle
