// Two column-and-run layouts computed apart from any item tree, so their geometry is testable: a wrap of
// small children that shows at most three runs and ends with an overflow indicator, and a column as wide as
// its widest child whose children all share that width.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include <QtCore/QPointF>
#include <QtCore/QSizeF>

namespace korvella::components {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct BoxConstraints {
  double minWidth = 0, maxWidth = kUnbounded, minHeight = 0, maxHeight = kUnbounded;
  QSizeF constrain(QSizeF size) const;
  QSizeF smallest() const { return constrain({0, 0}); }
};

// A child as a layout sees it: its size under a width limit, and its intrinsic widths.
struct LayoutChild {
  QSizeF natural;  // its size when not limited
  double minIntrinsicWidth = 0;
  // The height at a given width; the natural height when unset.
  std::function<double(double width)> heightForWidth;
  QSizeF sizeUnder(double maxWidth) const;
  double heightAt(double width) const { return heightForWidth ? heightForWidth(width) : natural.height(); }
};

struct WrapRun {
  double width = 0, height = 0;
  int count = 0;
  bool operator==(const WrapRun&) const = default;
};

struct WrapResult {
  QSizeF size;
  int rowCount = 0;
  std::vector<WrapRun> runs;
  std::vector<QSizeF> sizes;     // per child, 0 by 0 when hidden
  std::vector<QPointF> offsets;  // per child
  std::vector<bool> hidden;
  std::vector<int> runIndex;
  bool overflow = false;
};

// The last child is the overflow indicator. Spacing 8 within and between runs, at most three runs.
class ExtendedWrapLayout {
 public:
  static constexpr double kSpacing = 8;
  static constexpr int kMaxRuns = 3;
  static int rowCount(const std::vector<LayoutChild>& children, double maxWidth);
  static WrapResult layout(const std::vector<LayoutChild>& children, const BoxConstraints& c);
  // The unlimited flow of every child, the indicator included.
  static QSizeF dryLayout(const std::vector<LayoutChild>& children, const BoxConstraints& c);
  static double minIntrinsicWidth(const std::vector<LayoutChild>& children);
  static double maxIntrinsicWidth(const std::vector<LayoutChild>& children);
  static double intrinsicHeight(const std::vector<LayoutChild>& children, double width);
};

enum class CrossAlignment { start, end, center, stretch, baseline };

struct ColumnResult {
  QSizeF size;
  std::vector<QSizeF> sizes;
  std::vector<QPointF> offsets;
};

class ContentAdaptiveColumnLayout {
 public:
  static ColumnResult layout(const std::vector<LayoutChild>& children, CrossAlignment alignment,
                             const BoxConstraints& c);
  static QSizeF dryLayout(const std::vector<LayoutChild>& children, const BoxConstraints& c);
  static double intrinsicWidth(const std::vector<LayoutChild>& children);
  static double intrinsicHeight(const std::vector<LayoutChild>& children, double width);
};

}  // namespace korvella::components
