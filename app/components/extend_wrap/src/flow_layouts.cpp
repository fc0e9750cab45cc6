/*
 * Computes sizes and offsets for a wrap and a column from LayoutChild descriptions. In the wrap,
 * rowCount first finds how many runs the children need without a limit; layout then places them
 * greedily and, when that is more than three, hides what does not fit ahead of the indicator.
 * dryLayout flows the same children with nothing hidden. The column settles one width from its
 * widest child and the limits, then stacks the children within it.
 */
#include "flow_layouts.h"

#include <algorithm>
#include <cmath>

namespace korvella::components {

QSizeF BoxConstraints::constrain(QSizeF size) const {
  // std::clamp needs a lower bound no greater than the upper, so a minimum above the maximum wins:
  // minimum 50 with maximum 30 gives 50.
  return {std::clamp(size.width(), minWidth, std::max(minWidth, maxWidth)),
          std::clamp(size.height(), minHeight, std::max(minHeight, maxHeight))};
}

QSizeF LayoutChild::sizeUnder(double maxWidth) const {
  const double width = std::min(natural.width(), maxWidth);
  return {width, width == natural.width() ? natural.height() : heightAt(width)};
}

// ExtendedWrapLayout

int ExtendedWrapLayout::rowCount(const std::vector<LayoutChild>& children, double maxWidth) {
  int count = children.empty() ? 0 : 1;
  int beforeLast = count;
  double run = 0;
  bool runHasChild = false;
  for (size_t i = 0; i < children.size(); ++i) {
    // Taken before each child is placed, so in the end it leaves out a run the last child opened:
    // widths 40 and 40 with an indicator of 20 in 100 make count 2 and the result 1.
    beforeLast = count;
    const double w = children[i].sizeUnder(maxWidth).width();
    if (runHasChild && run + w + kSpacing > maxWidth) {
      ++count;
      runHasChild = false;
    }
    run = runHasChild ? run + w + kSpacing : w;
    runHasChild = true;
  }
  return beforeLast;  // a run opened only by the indicator is not counted
}

WrapResult ExtendedWrapLayout::layout(const std::vector<LayoutChild>& children, const BoxConstraints& c) {
  const double W = c.maxWidth;
  WrapResult r;
  const size_t count = children.size();
  r.rowCount = rowCount(children, W);
  r.sizes.assign(count, {});
  r.offsets.assign(count, {});
  r.hidden.assign(count, false);
  r.runIndex.assign(count, 0);
  if (count == 0) {
    r.size = c.smallest();
    return r;
  }
  const size_t indicator = count - 1;
  const double wi = children[indicator].sizeUnder(W).width();
  // s and h are the open run's width and height, n its children, b the height of the closed runs
  // with their gaps, and m the widest run.
  double s = 0, h = 0, b = 0, m = 0;
  int n = 0;
  // Grows with each closed run and also at a child that meets the limit in the last one. Past
  // kMaxRuns, when more runs are needed than allowed, later children are hidden and the indicator
  // may show.
  int L = 1;
  bool lastFitted = false;
  const auto hide = [&](size_t i) {
    r.hidden[i] = true;
    r.sizes[i] = {0, 0};
  };
  for (size_t i = 0; i < count; ++i) {
    const bool isIndicator = i == indicator;
    QSizeF size = children[i].sizeUnder(W);
    r.sizes[i] = size;
    double w = size.width(), hc = size.height();
    // The break comes before the indicator joins a run, so it adds no width, height or count.
    if (isIndicator && (lastFitted || L == 1 || r.rowCount <= kMaxRuns)) {
      hide(i);
      break;
    }
    bool spacing = true;
    bool hiddenPastLastRun = false;
    if (L > kMaxRuns && r.rowCount > kMaxRuns && !isIndicator) {
      hide(i);
      w = hc = 0;
      spacing = false;
      hiddenPastLastRun = true;
    }
    // Asks whether the child and an indicator after it both fit. Take seven 40 by 20 children, a
    // 20 by 20 indicator and a width of 100: the second child needs 116 but stays, as its run is
    // not the last; the sixth needs the same in the third run and is hidden.
    if (n > 0 && s + kSpacing + w + kSpacing + wi > W) {
      const double d = b + h;
      // With equal heights this holds from the third run on: 20-high children give a limit of 76,
      // where the second run reaches 40 + 20 = 60 and the third 68 + 20 = 88.
      if (d + hc > kMaxRuns * hc + (kMaxRuns - 1) * kSpacing) {
        if (isIndicator) {
          if (L <= kMaxRuns) hide(i);
        } else {
          const bool lastReal = i + 1 == indicator;
          // A last child hidden as past the last run leaves "..." to show, since children are hidden.
          if (lastReal && !hiddenPastLastRun && s + kSpacing + w <= W)
            lastFitted = true;
          else if (r.rowCount > kMaxRuns)
            hide(i);
        }
        ++L;
        // A child left shown keeps its spacing, so the run's width reaches its right edge.
        if (r.hidden[i]) spacing = false;
        w = r.sizes[i].width();
        hc = r.sizes[i].height();
      } else if (isIndicator && L <= kMaxRuns) {
        hide(i);
      }
      if (s + kSpacing + w > W) {
        r.runs.push_back({s, h, n});
        m = std::max(m, s);
        // Gaps go before each run but the first: in the example b is 20, then 48, and 76 after the
        // last run, which is 3 * 20 + 2 * 8.
        b = r.runs.size() == 1 ? d : d + kSpacing;
        ++L;
        s = h = 0;
        n = 0;
      }
    } else if (isIndicator && L <= kMaxRuns) {
      hide(i);
    }
    if (isIndicator && r.hidden[i]) {  // measured, not zero
      w = size.width();
      hc = size.height();
    }
    s += w + (n > 0 && spacing ? kSpacing : 0);
    h = std::max(h, hc);
    // Hidden children are counted too; the third run of the example reports 4.
    ++n;
    r.runIndex[i] = int(r.runs.size());
  }
  if (n > 0) {
    m = std::max(m, s);
    b = b + h + (r.runs.empty() ? 0 : kSpacing);
    r.runs.push_back({s, h, n});
  }
  // An indicator with no siblings is hidden before it joins a run, which leads here.
  if (r.runs.empty()) {
    r.size = c.smallest();
    return r;
  }
  r.size = c.constrain({m, b});
  r.overflow = m > r.size.width() || b > r.size.height();
  // Placement: each run's children in order, hidden ones adding nothing.
  double y = 0;
  size_t child = 0;
  for (size_t run = 0; run < r.runs.size(); ++run) {
    double x = 0;
    // Hidden children get an offset but do not move x, so in the example the indicator stands at
    // 48, right after the fifth child.
    while (child < count && r.runIndex[child] == int(run)) {
      r.offsets[child] = {x, y};
      if (!r.hidden[child]) x += r.sizes[child].width() + kSpacing;
      ++child;
    }
    y += r.runs[run].height + kSpacing;
  }
  return r;
}

// The example's seven children and indicator take four runs here, 4 * 20 + 3 * 8 = 104 high,
// against 76 in layout().
QSizeF ExtendedWrapLayout::dryLayout(const std::vector<LayoutChild>& children, const BoxConstraints& c) {
  const double W = c.maxWidth;
  double runWidth = 0, runHeight = 0, widest = 0, height = 0;
  int runs = 0;
  bool runHasChild = false;
  for (const auto& child : children) {
    const QSizeF size = child.sizeUnder(W);
    if (runHasChild && runWidth + size.width() + kSpacing > W) {
      widest = std::max(widest, runWidth);
      height += runHeight + (runs > 0 ? kSpacing : 0);
      ++runs;
      runHasChild = false;
      runWidth = runHeight = 0;
    }
    runWidth = runHasChild ? runWidth + size.width() + kSpacing : size.width();
    runHeight = std::max(runHeight, size.height());
    runHasChild = true;
  }
  if (runHasChild) {
    widest = std::max(widest, runWidth);
    height += runHeight + (runs > 0 ? kSpacing : 0);
  }
  return c.constrain({widest, height});
}

double ExtendedWrapLayout::minIntrinsicWidth(const std::vector<LayoutChild>& children) {
  double widest = 0;
  for (const auto& child : children) widest = std::max(widest, child.minIntrinsicWidth);
  return widest;
}

double ExtendedWrapLayout::maxIntrinsicWidth(const std::vector<LayoutChild>& children) {
  double sum = 0;
  for (const auto& child : children) sum += child.natural.width();
  return sum;
}

double ExtendedWrapLayout::intrinsicHeight(const std::vector<LayoutChild>& children, double width) {
  BoxConstraints c;
  c.maxWidth = width;
  return dryLayout(children, c).height();
}

// ContentAdaptiveColumnLayout

namespace {
double contentWidth(const std::vector<LayoutChild>& children) {
  double widest = 0;
  for (const auto& child : children) widest = std::max(widest, child.natural.width());
  return widest;
}
}  // namespace

ColumnResult ContentAdaptiveColumnLayout::layout(const std::vector<LayoutChild>& children, CrossAlignment alignment,
                                                 const BoxConstraints& c) {
  ColumnResult r;
  if (children.empty()) {
    r.size = c.constrain({0, 0});
    return r;
  }
  const auto height = [&](const LayoutChild& child, double width) {
    return std::clamp(child.heightAt(width), 0.0, c.maxHeight);
  };
  double y = 0;
  // With no width limit, alignment plays no part and the children keep their natural width at x 0.
  if (std::isinf(c.maxWidth)) {
    double widest = 0;
    for (const auto& child : children) {
      const QSizeF size(child.natural.width(), height(child, child.natural.width()));
      r.sizes.push_back(size);
      r.offsets.emplace_back(0, y);
      y += size.height();
      widest = std::max(widest, size.width());
    }
    r.size = c.constrain({widest, y});
    return r;
  }
  // Widths 60 and 100 under a limit of 80 give A = 80. Centred, the first child keeps 60 and
  // starts at 10; stretched, it becomes 80 wide. Baseline, like start, leaves x at 0.
  const double A = std::clamp(contentWidth(children), c.minWidth, c.maxWidth);
  for (const auto& child : children) {
    const double width = alignment == CrossAlignment::stretch ? A : std::min(child.natural.width(), A);
    const QSizeF size(width, height(child, width));
    double x = 0;
    if (alignment == CrossAlignment::end) x = A - width;
    if (alignment == CrossAlignment::center) x = (A - width) / 2;
    r.sizes.push_back(size);
    r.offsets.emplace_back(x, y);
    y += size.height();
  }
  r.size = c.constrain({A, y});
  return r;
}

QSizeF ContentAdaptiveColumnLayout::dryLayout(const std::vector<LayoutChild>& children, const BoxConstraints& c) {
  if (std::isinf(c.maxWidth) || children.empty()) return c.constrain({0, 0});
  const double A = std::clamp(contentWidth(children), c.minWidth, c.maxWidth);
  double y = 0;
  for (const auto& child : children) {
    const double width = std::min(child.natural.width(), A);  // loose even when stretching
    y += std::clamp(child.heightAt(width), 0.0, c.maxHeight);
  }
  return c.constrain({A, y});
}

double ContentAdaptiveColumnLayout::intrinsicWidth(const std::vector<LayoutChild>& children) {
  return contentWidth(children);
}

// Unlike dryLayout, this applies no height limit to the children or to the sum.
double ContentAdaptiveColumnLayout::intrinsicHeight(const std::vector<LayoutChild>& children, double width) {
  double sum = 0;
  for (const auto& child : children) sum += child.heightAt(std::min(width, child.natural.width()));
  return sum;
}

}  // namespace korvella::components
