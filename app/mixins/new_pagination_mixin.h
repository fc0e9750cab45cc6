// Range paging of a long member list scrolled at random: a sparse map from list index to entry, filled a
// page of 50 at a time when the view needs it, with one shared load per page and the service's total as the
// list's length.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/mixins/list_indicator.h"
#include "app/mixins/shared_result.h"
#include "data_access_layer/src/api/channel_api.h"

namespace korvella::mixins {

class VirtualChunkedList;

class NewPaginationMixin {
 public:
  using Item = api::MemberListItemStruct;
  static constexpr int64_t kPageSize = 50;
  struct Page {
    int64_t total = 0;
    std::vector<Item> items;
  };
  // The entries of [start, end) and the total; failure is an exception.
  using Loader = std::function<QCoro::Task<Page>(int64_t start, int64_t end)>;
  // The page rebuilds after entries or the total changed: the old total and the changed range [first, last].
  using Changed = std::function<void(int64_t oldTotal, int64_t first, int64_t last)>;

  NewPaginationMixin(Loader loader, Changed changed);
  ~NewPaginationMixin();
  NewPaginationMixin(const NewPaginationMixin&) = delete;
  NewPaginationMixin& operator=(const NewPaginationMixin&) = delete;

  int64_t total() const { return s_->total; }
  // The sparse list's length setter: negative lengths count as 0.
  void setTotal(int64_t total);
  int64_t generation() const { return s_->generation; }
  const std::map<int64_t, Item>& entries() const { return s_->entries; }
  const Item* itemAt(int64_t index) const;
  // The entry, or the placeholder for an index not loaded.
  Item itemOrPlaceholder(int64_t index) const;
  static Item createObject() { return {}; }
  std::set<int64_t> loadedPages() const { return s_->loadedPages; }
  bool isPageLoading(int64_t page) const { return s_->loadingPages.contains(page); }
  bool isPageLoaded(int64_t page) const { return s_->loadedPages.contains(page); }
  bool loading(int64_t page) const { return isPageLoading(page); }
  ListController& controller() { return s_->controller; }
  // The list object a view reads, created on first use; it lives as long as the mixin.
  VirtualChunkedList* list();

  // A row was built: loads its page unless loaded or loading.
  void onItemBuild(int64_t index);
  // True when the page is loaded; concurrent calls for one page share its load.
  QCoro::Task<bool> loadPage(int64_t page);
  // Page 0 again; its answer replaces every entry and the total.
  QCoro::Task<IndicatorResult> onRefreshData();
  // Loads every page that [start, end) touches.
  QCoro::Task<IndicatorResult> onLoadData(int64_t start, int64_t end);
  // The whole pages covering the two visible indices.
  static std::pair<int64_t, int64_t> getNextPageRange(int64_t first, int64_t last);
  // Refuses an index outside [0, total) or not loaded; later entries move down by one.
  bool removeDataAtIndex(int64_t index);

 private:
  struct State {
    Loader loader;
    Changed changed;
    Changed listChanged;
    std::map<int64_t, Item> entries;
    std::set<int64_t> loadingPages;
    std::map<int64_t, SharedResult<bool>> loadsUnderWay;
    std::set<int64_t> loadedPages;
    int64_t total = 0;
    int64_t generation = 0;
    ListController controller;
    bool alive = true;
  };
  static QCoro::Task<> pageLoad(std::shared_ptr<State> s, int64_t page, SharedResult<bool> done);
  static QCoro::Task<bool> answer(bool value);
  static void finishLoad(State& s, int64_t page, SharedResult<bool>& done, bool ok);
  static void recomputeLoaded(State& s);
  static void notify(State& s, int64_t oldTotal, int64_t first, int64_t last);
  std::shared_ptr<State> s_;
  std::unique_ptr<VirtualChunkedList> list_;
};

}  // namespace korvella::mixins
