// The vocabulary a pull-to-refresh list and its owner share: the result of a refresh or a load, and the
// controller through which an owner ends the list's indicators itself.
#pragma once

#include <functional>

namespace korvella::mixins {

enum class IndicatorResult { none, success, fail, noMore };

// The indicators end only when told; `changed` lets a view follow.
class ListController {
 public:
  IndicatorResult refreshResult() const { return refresh_; }
  IndicatorResult loadResult() const { return load_; }
  void finishRefresh(IndicatorResult result) {
    refresh_ = result;
    if (changed) changed();
  }
  void finishLoad(IndicatorResult result) {
    load_ = result;
    if (changed) changed();
  }
  std::function<void()> changed;

 private:
  IndicatorResult refresh_ = IndicatorResult::none;
  IndicatorResult load_ = IndicatorResult::none;
};

}  // namespace korvella::mixins
