#include "app/mixins/new_pagination_mixin.h"

#include <algorithm>
#include <exception>

#include "app/mixins/virtual_chunked_list.h"

namespace korvella::mixins {

NewPaginationMixin::NewPaginationMixin(Loader loader, Changed changed) : s_(std::make_shared<State>()) {
  s_->loader = std::move(loader);
  s_->changed = std::move(changed);
}

NewPaginationMixin::~NewPaginationMixin() {
  s_->alive = false;
  s_->listChanged = {};
  s_->controller.changed = {};
}

void NewPaginationMixin::setTotal(int64_t total) {
  const int64_t oldTotal = s_->total;
  s_->total = std::max<int64_t>(0, total);
  if (oldTotal != s_->total) notify(*s_, oldTotal, 0, -1);
}

const NewPaginationMixin::Item* NewPaginationMixin::itemAt(int64_t index) const {
  auto it = s_->entries.find(index);
  return it == s_->entries.end() ? nullptr : &it->second;
}

NewPaginationMixin::Item NewPaginationMixin::itemOrPlaceholder(int64_t index) const {
  if (index < 0 || index >= s_->total) return createObject();
  const auto* item = itemAt(index);
  return item ? *item : createObject();
}

VirtualChunkedList* NewPaginationMixin::list() {
  if (!list_) {
    list_ = std::make_unique<VirtualChunkedList>(this);
    s_->listChanged = [list = list_.get()](int64_t oldTotal, int64_t first, int64_t last) {
      list->entriesChanged(oldTotal, first, last);
    };
  }
  return list_.get();
}

void NewPaginationMixin::onItemBuild(int64_t index) {
  if (index < 0) return;
  const int64_t page = index / kPageSize;
  if (isPageLoaded(page) || isPageLoading(page)) return;
  loadPage(page);
}

QCoro::Task<bool> NewPaginationMixin::answer(bool value) { co_return value; }

QCoro::Task<bool> NewPaginationMixin::loadPage(int64_t page) {
  if (page < 0) return answer(false);
  if (isPageLoaded(page)) return answer(true);
  // A copy, not the map's entry: a loader that answers at once erases that entry before we get here.
  SharedResult<bool> done;
  if (auto it = s_->loadsUnderWay.find(page); it != s_->loadsUnderWay.end()) {
    done = it->second;
  } else {
    s_->loadsUnderWay.emplace(page, done);
    pageLoad(s_, page, done);
  }
  return [](SharedResult<bool> done) -> QCoro::Task<bool> { co_return co_await done; }(done);
}

void NewPaginationMixin::finishLoad(State& s, int64_t page, SharedResult<bool>& done, bool ok) {
  auto it = s.loadsUnderWay.find(page);
  if (it != s.loadsUnderWay.end() && it->second == done) s.loadsUnderWay.erase(it);
  done.set(ok);
}

QCoro::Task<> NewPaginationMixin::pageLoad(std::shared_ptr<State> s, int64_t page, SharedResult<bool> done) {
  s->loadingPages.insert(page);
  const int64_t generation = s->generation;
  Page result;
  try {
    result = co_await s->loader(page * kPageSize, page * kPageSize + kPageSize);
  } catch (const std::exception&) {
    // Neither loading nor loaded, so the next request for it asks again.
    s->loadingPages.erase(page);
    finishLoad(*s, page, done, false);
    co_return;
  }
  if (s->generation != generation) {  // a refresh or removal came in between: these indices may have moved
    s->loadingPages.erase(page);
    finishLoad(*s, page, done, false);
    co_return;
  }
  s->loadedPages.insert(page);
  const int64_t first = page * kPageSize;
  for (size_t i = 0; i < result.items.size(); ++i) s->entries[first + int64_t(i)] = std::move(result.items[i]);
  const int64_t oldTotal = s->total;
  if (result.total > 0 && s->total == 0) s->total = result.total;
  notify(*s, oldTotal, first, first + std::max<int64_t>(0, int64_t(result.items.size()) - 1));
  s->loadingPages.erase(page);
  finishLoad(*s, page, done, true);
}

QCoro::Task<IndicatorResult> NewPaginationMixin::onRefreshData() {
  auto s = s_;
  const int64_t generation = ++s->generation;
  s->loadingPages.insert(0);
  Page result;
  try {
    result = co_await s->loader(0, kPageSize);
  } catch (const std::exception&) {
    s->controller.finishRefresh(IndicatorResult::fail);
    s->loadingPages.erase(0);
    co_return IndicatorResult::fail;  // the entries shown stay
  }
  if (s->generation != generation) {
    // A later refresh or a removal owns the list now.
    s->loadingPages.erase(0);
    co_return IndicatorResult::fail;
  }
  const int64_t oldTotal = s->total;
  s->total = std::max<int64_t>(0, result.total);
  s->entries.clear();
  for (size_t i = 0; i < result.items.size(); ++i) s->entries[int64_t(i)] = std::move(result.items[i]);
  s->loadedPages = {0};
  notify(*s, oldTotal, 0, std::max(oldTotal, s->total) - 1);
  s->controller.finishRefresh(IndicatorResult::success);
  s->controller.finishLoad(s->total > kPageSize ? IndicatorResult::success : IndicatorResult::noMore);
  s->loadingPages.erase(0);
  co_return IndicatorResult::success;
}

QCoro::Task<IndicatorResult> NewPaginationMixin::onLoadData(int64_t start, int64_t end) {
  const int64_t firstPage = start / kPageSize;
  const int64_t lastPage = std::max(firstPage, (end - 1) / kPageSize);
  std::vector<QCoro::Task<bool>> loads;
  for (int64_t page = firstPage; page <= lastPage; ++page) loads.push_back(loadPage(page));
  bool all = true;
  for (auto& load : loads) all = (co_await std::move(load)) && all;
  co_return all ? IndicatorResult::success : IndicatorResult::fail;
}

std::pair<int64_t, int64_t> NewPaginationMixin::getNextPageRange(int64_t first, int64_t last) {
  return {(first / kPageSize) * kPageSize, ((last + kPageSize) / kPageSize) * kPageSize};
}

bool NewPaginationMixin::removeDataAtIndex(int64_t index) {
  auto& s = *s_;
  if (index < 0 || index >= s.total || !s.entries.contains(index)) return false;
  ++s.generation;
  s.loadingPages.clear();
  s.loadsUnderWay.clear();  // their loads still answer their waiters (false, by the generation check)
  std::map<int64_t, Item> next;
  for (auto& [i, item] : s.entries) {
    if (i < index)
      next.emplace_hint(next.end(), i, std::move(item));
    else if (i > index)
      next.emplace_hint(next.end(), i - 1, std::move(item));
  }
  s.entries = std::move(next);
  const int64_t oldTotal = s.total;
  --s.total;
  recomputeLoaded(s);
  notify(s, oldTotal, index, std::max<int64_t>(index, s.total - 1));
  return true;
}

void NewPaginationMixin::notify(State& s, int64_t oldTotal, int64_t first, int64_t last) {
  if (!s.alive) return;
  if (s.listChanged) s.listChanged(oldTotal, first, last);
  if (s.changed) s.changed(oldTotal, first, last);
}

void NewPaginationMixin::recomputeLoaded(State& s) {
  // A page counts as loaded only while every index it covers is held, so the slot a removal left at a page's
  // end is fetched again rather than shown as a placeholder until the next refresh.
  s.loadedPages.clear();
  std::set<int64_t> pages;
  for (const auto& [i, item] : s.entries) pages.insert(i / kPageSize);
  for (int64_t page : pages) {
    const int64_t first = page * kPageSize;
    const int64_t last = std::min(first + kPageSize, s.total);
    bool full = true;
    for (int64_t i = first; i < last && full; ++i) full = s.entries.contains(i);
    if (full) s.loadedPages.insert(page);
  }
}

}  // namespace korvella::mixins
