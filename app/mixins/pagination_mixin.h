// Numbered-page loading for a list page: page 1 on refresh, the next page on load-more, the items in load
// order. The page supplies the loader; the mixin answers the pull-to-refresh list's indicator results.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/mixins/list_indicator.h"
#include "app/mixins/shared_result.h"

namespace korvella::mixins {

struct Pagination {
  int pageNumber = 1;  // the page last asked for; pages count from 1
  int pageSize = 50;
};

template <typename T>
class PaginationMixin {
 public:
  // One page's items, at most the page size; failure is an exception.
  using Loader = std::function<QCoro::Task<std::vector<T>>(Pagination)>;
  // The page rebuilds: items, the first-load flag or the loading value changed.
  using Changed = std::function<void()>;

  explicit PaginationMixin(Loader loader, Changed changed = {}) : s_(std::make_shared<State>()) {
    s_->loader = std::move(loader);
    s_->changed = std::move(changed);
  }
  ~PaginationMixin() { dispose(); }
  PaginationMixin(const PaginationMixin&) = delete;
  PaginationMixin& operator=(const PaginationMixin&) = delete;

  const std::vector<T>& items() const { return s_->items; }
  bool firstLoad() const { return s_->firstLoad; }
  bool loading() const { return s_->loading; }
  const Pagination& pagination() const { return s_->pagination; }
  Pagination& pagination() { return s_->pagination; }
  ListController& controller() { return s_->controller; }

  // Answers are delivered even after disposal, but nothing is rebuilt then.
  void dispose() {
    s_->changed = {};
    s_->controller.changed = {};
  }

  QCoro::Task<IndicatorResult> onLoad(bool isRefresh = false) { return load(s_, isRefresh); }

  // Concurrent refreshes share one load.
  QCoro::Task<IndicatorResult> onRefresh(bool clearBeforeLoad = true) { return refresh(s_, clearBeforeLoad); }

  void addDataList(std::vector<T> list) {
    for (auto& item : list) s_->items.push_back(std::move(item));
    rebuild(*s_);
  }

  void removeData(const T& item) {
    auto& items = s_->items;
    for (auto it = items.begin(); it != items.end(); ++it) {
      if (*it == item) {
        items.erase(it);
        break;
      }
    }
    rebuild(*s_);
  }

 private:
  struct State {
    Loader loader;
    Changed changed;
    std::vector<T> items;
    std::optional<SharedResult<IndicatorResult>> runningRefresh;
    bool firstLoad = true;
    bool loading = false;
    ListController controller;
    Pagination pagination;
  };

  static void rebuild(State& s) {
    if (s.changed) s.changed();
  }

  static QCoro::Task<IndicatorResult> load(std::shared_ptr<State> s, bool isRefresh) {
    s->loading = true;
    rebuild(*s);
    const int previousPage = s->pagination.pageNumber;
    s->pagination.pageNumber = isRefresh ? 1 : previousPage + 1;
    std::vector<T> loaded;
    try {
      loaded = co_await s->loader(s->pagination);
    } catch (const std::exception&) {
      // The page asked for is asked again next time, so a failed page is not skipped.
      s->pagination.pageNumber = previousPage;
      s->loading = false;
      rebuild(*s);
      co_return IndicatorResult::fail;
    }
    const bool shortPage = int(loaded.size()) < s->pagination.pageSize;
    if (isRefresh) s->items.clear();
    for (auto& item : loaded) s->items.push_back(std::move(item));
    s->firstLoad = false;
    IndicatorResult result = IndicatorResult::success;
    if (isRefresh) {
      s->controller.finishRefresh(IndicatorResult::success);
      s->controller.finishLoad(IndicatorResult::success);
    } else if (shortPage) {
      result = IndicatorResult::noMore;
      s->controller.finishRefresh(IndicatorResult::success);
      s->controller.finishLoad(IndicatorResult::noMore);
    } else {
      s->controller.finishRefresh(IndicatorResult::success);
    }
    s->loading = false;
    rebuild(*s);
    co_return result;
  }

  static QCoro::Task<IndicatorResult> refresh(std::shared_ptr<State> s, bool clearBeforeLoad) {
    if (s->runningRefresh) {
      const auto running = *s->runningRefresh;
      co_return co_await running;
    }
    if (clearBeforeLoad) s->items.clear();  // shown at the next rebuild
    SharedResult<IndicatorResult> running;
    s->runningRefresh = running;
    const IndicatorResult result = co_await load(s, true);
    if (s->runningRefresh && *s->runningRefresh == running) s->runningRefresh.reset();
    running.set(result);
    co_return result;
  }

  std::shared_ptr<State> s_;
};

}  // namespace korvella::mixins
