// Index paging of a long list: a sparse map from absolute index to item, filled a page of 50 at a time for
// the rows a view builds, with the service's total as the list's length.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/channel_api.h"

namespace korvella::home {

using MemberItem = api::MemberListItemStruct;

class MemberPager {
 public:
  static constexpr int64_t kPageSize = 50;
  struct Page {
    int64_t total = 0;
    std::vector<MemberItem> items;
  };
  // The items of [start, end) and the total; failure is an exception.
  using Loader = std::function<QCoro::Task<Page>(int64_t start, int64_t end)>;
  // After items or the total changed: the old total and the changed index range [first, last].
  using Changed = std::function<void(int64_t oldTotal, int64_t first, int64_t last)>;

  MemberPager(Loader loader, Changed changed);
  ~MemberPager();

  int64_t total() const { return s_->total; }
  int64_t generation() const { return s_->generation; }
  const MemberItem* itemAt(int64_t index) const;
  // The item, or the placeholder (no type, no user) for an index not loaded.
  MemberItem itemOrPlaceholder(int64_t index) const;
  static MemberItem createObject() { return {}; }
  std::set<int64_t> loadedPages() const { return s_->loadedPages; }
  bool loading(int64_t page) const { return s_->loadingPages.contains(page); }

  // A row was built: loads its page unless loaded or loading.
  void onItemBuild(int64_t index);
  void loadPage(int64_t page);
  // Page 0 again; its answer replaces every item and the total. Completes with whether it succeeded.
  QCoro::Task<bool> onRefreshData();
  // Refuses an index outside [0, total) or not loaded; otherwise later items move down by one.
  bool removeDataAtIndex(int64_t index);

 private:
  struct State {
    Loader loader;
    Changed changed;
    std::map<int64_t, MemberItem> items;
    std::set<int64_t> loadingPages;
    std::set<int64_t> loadedPages;
    int64_t total = 0;
    int64_t generation = 0;
    bool alive = true;
  };
  static QCoro::Task<> load(std::shared_ptr<State> s, int64_t page);
  static void recomputeLoaded(State& s);
  std::shared_ptr<State> s_;
};

}  // namespace korvella::home
