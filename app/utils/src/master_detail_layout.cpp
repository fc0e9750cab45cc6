/*
 * Turns one available width into the widths of list, detail and overlay, filling the struct from
 * top to bottom, so each field may rely only on those set before it.
 */
#include "app/utils/src/master_detail_layout.h"

#include <algorithm>
#include <cmath>

namespace korvella::app::utils {

double LandscapeMasterDetailConfig::resolveListWidth(double width) const {
  return std::clamp(width * listWidthFactor, minListWidth, maxListWidth);
}

double atLeast(double value, double minimum) {
  // A NaN fails every comparison, so the size test alone would let it through.
  if (!std::isfinite(value) || value < minimum) return minimum;
  return value;
}

MasterDetailGeometry layoutMasterDetail(double availableWidth, bool showDetail,
                                        const LandscapeMasterDetailConfig& config) {
  MasterDetailGeometry g;
  // An unbounded or unknown width is not narrow.
  g.narrow = !std::isnan(availableWidth) && availableWidth < config.sideBySideThreshold();
  g.sideBySide = showDetail && !g.narrow;
  g.rowMinimum = g.sideBySide ? config.sideBySideThreshold() : config.minListWidth;
  // At the default threshold of 836 the list's 0.42 share, about 351, is raised to 376, which
  // leaves the detail exactly its 460.
  g.rowWidth = atLeast(availableWidth, g.rowMinimum);
  g.listWidth = g.sideBySide ? config.resolveListWidth(g.rowWidth) : g.rowWidth;
  g.listContentWidth = g.sideBySide ? g.listWidth : config.maxListContentWidth;
  g.detailWidth = g.sideBySide ? g.rowWidth - g.listWidth : 0;
  g.hasOverlay = g.narrow && showDetail;
  g.overlayWidth = g.hasOverlay ? atLeast(availableWidth, config.minDetailWidth) : 0;
  return g;
}

}  // namespace korvella::app::utils
