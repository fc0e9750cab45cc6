#include "kvl_design/src/components/painted/row_text.h"

#include <QtCore/QtMath>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>
#include <climits>
#include <iterator>

#include "kvl_design/src/components/painted/scene_painter.h"
#include "kvl_design/src/components/painted/wrapped_lines.h"
#include "kvl_design/src/theme/theme.h"

namespace korvella::design {

// One empty line until laid out, as an empty Text item has.
RowText::RowText(QQuickItem* parent) : LaidOutPaintedItem(parent), lines_(1) { setAntialiasing(true); }

void RowText::setText(const QString& value) {
  if (setAndRelayout(text_, value)) emit textChanged();
}

void RowText::setColor(const QColor& value) {
  if (value == color_) return;
  color_ = value;
  update();
  emit colorChanged();
}

void RowText::setPixelSize(int value) {
  if (setAndRelayout(pixelSize_, value)) emit fontChanged();
}

void RowText::setWeight(int value) {
  if (setAndRelayout(weight_, value)) emit fontChanged();
}

QFont RowText::font() const {
  return sharedRowFont(ThemeControls().fontFamily(), pixelSize_, QFont::Weight(weight_));
}

void RowText::setLineHeight(qreal value) {
  if (setAndRelayout(lineHeight_, value)) emit lineHeightChanged();
}

void RowText::setWrap(bool value) {
  if (setAndRelayout(wrap_, value)) emit wrapChanged();
}

void RowText::setMaximumLineCount(int value) {
  if (setAndRelayout(maximumLineCount_, value)) emit maximumLineCountChanged();
}

void RowText::setElide(bool value) {
  if (setAndRelayout(elide_, value)) emit elideChanged();
}

void RowText::setTopPadding(qreal value) {
  if (setAndRelayout(topPadding_, value)) emit paddingChanged();
}

void RowText::setBottomPadding(qreal value) {
  if (setAndRelayout(bottomPadding_, value)) emit paddingChanged();
}

void RowText::setRichMetrics(bool value) {
  if (setAndRelayout(richMetrics_, value)) emit richMetricsChanged();
}

// Each paragraph on lines of its own, at most the maximum in all, the last one shown elided when text is left
// over (and eliding is on); unwrapped, each paragraph is one line elided at the width. The implicit width is the
// widest paragraph's unwrapped, as the Text item measures it; the implicit height the lines' rooms.
void RowText::relayout() {
  if (!isComponentComplete()) return;
  const QFont font = this->font();
  const int lineCount = int(lines_.size());
  const bool wasTruncated = truncated_;
  const int maxLines = maximumLineCount_ > 0 ? maximumLineCount_ : INT_MAX;
  const qreal width = this->width();
  // No room yet (an anchored or bound width not resolved, or a width to follow the implicit one): nothing to wrap
  // at, so the paragraphs are laid out whole, as cheaply as unwrapped, until a width comes.
  const bool wraps = wrap_ && width > 0;
  lines_.clear();
  truncated_ = false;
  qreal natural = 0;
  const QStringList paragraphs = text_.split(u'\n');
  for (qsizetype p = 0; p < paragraphs.size(); ++p) {
    const QString& paragraph = paragraphs[p];
    const int room = maxLines - int(lines_.size());
    if (room <= 0) {
      truncated_ = true;
      break;
    }
    ElidedLine whole;
    whole.set(paragraph, font, -1);
    natural = std::max(natural, whole.naturalWidth());
    if (!wraps) {
      if (elide_ && whole.naturalWidth() > width) truncated_ = true;
      lines_.emplace_back().set(paragraph, font, elide_ ? width : -1);
      continue;
    }
    std::vector<ElidedLine> lines = wrappedElidedLines(paragraph, font, width, elide_ ? room : 0);
    if (int(lines.size()) > room) {
      truncated_ = true;
      lines.resize(room);
    } else if (elide_ && int(lines.size()) == room && lines.back().naturalWidth() > width) {
      // The last line holds the rest of the paragraph: more than fits there is cut.
      truncated_ = true;
    }
    lines_.insert(lines_.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
  }
  if (lines_.empty()) lines_.emplace_back().set({}, font, -1);
  qreal height = topPadding_ + bottomPadding_;
  for (const ElidedLine& line : lines_) height += stackedLineStep(line, lineHeight_, richMetrics_);
  // The rich Text item takes off (1 - lineHeight) of the font's whole-pixel height, cut to whole pixels.
  if (richMetrics_) height += int((1.0 - lineHeight_) * qCeil(QFontMetricsF(font).height()));
  fitsWhole_ = !truncated_ && width > 0 && natural <= width;
  natural_ = natural;
  setImplicitSize(natural, height);
  update();
  if (int(lines_.size()) != lineCount || truncated_ != wasTruncated) emit laidOut();
}

// A row's text is often laid out at a first width and then given its row's: when the lines fit whole at both,
// they are kept and only told their new width.
void RowText::geometryChange(const QRectF& next, const QRectF& old) {
  if (next.width() == old.width() || !isComponentComplete() || !fitsWhole_ || next.width() <= 0 ||
      natural_ > next.width()) {
    LaidOutPaintedItem::geometryChange(next, old);
    return;
  }
  QQuickPaintedItem::geometryChange(next, old);
  for (ElidedLine& line : lines_) line.setWidth(elide_ ? next.width() : -1);
  update();
}

StackedLinesFace RowText::face() const {
  StackedLinesFace face = StackedLinesFace::of(*this, lines_, lineHeight_, color_);
  face.top = topPadding_;
  face.documentSteps = richMetrics_;
  return face;
}

void RowText::paint(QPainter* painter) { face().draw(*painter); }

QSGNode* RowText::updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) {
  if (QSGNode* node = updateScenePaintedNode<StackedLinesFace>(window(), old, [&](StackedLinesFace& out) { out = face(); }))
    return node;
  return QQuickPaintedItem::updatePaintNode(old, data);
}

}  // namespace korvella::design
