/*
 * Keeps a sparse map of member rows, filled a page at a time as rows are built, replaced on
 * refresh and closed up after a removal. Loads are coroutines sharing one state object; after its
 * wait, each checks the alive flag and the generation number, and drops its answer if the pager
 * has gone or the list was refreshed or shortened meanwhile. The changed callback runs last, once
 * the state is consistent.
 */
#include "app/pages/home/windows/member_list/src/member_paging.h"

#include <algorithm>
#include <exception>

namespace korvella::home {

MemberPager::MemberPager(Loader loader, Changed changed) : s_(std::make_shared<State>()) {
  s_->loader = std::move(loader);
  s_->changed = std::move(changed);
}

MemberPager::~MemberPager() { s_->alive = false; }

const MemberItem* MemberPager::itemAt(int64_t index) const {
  auto it = s_->items.find(index);
  return it == s_->items.end() ? nullptr : &it->second;
}

MemberItem MemberPager::itemOrPlaceholder(int64_t index) const {
  if (index < 0 || index >= s_->total) return createObject();
  const auto* item = itemAt(index);
  return item ? *item : createObject();
}

void MemberPager::onItemBuild(int64_t index) {
  if (index < 0) return;
  const int64_t page = index / kPageSize;
  if (s_->loadedPages.contains(page) || s_->loadingPages.contains(page)) return;
  loadPage(page);
}

void MemberPager::loadPage(int64_t page) {
  if (s_->loadingPages.contains(page)) return;
  s_->loadingPages.insert(page);
  load(s_, page);
}

// The state is taken by value, so the coroutine frame keeps it alive even when the pager is
// destroyed during the wait.
QCoro::Task<> MemberPager::load(std::shared_ptr<State> s, int64_t page) {
  const int64_t generation = s->generation;
  Page result;
  try {
    result = co_await s->loader(page * kPageSize, page * kPageSize + kPageSize);
  } catch (const std::exception&) {
    // Left unloaded and not loading, so the next build of one of its rows asks again.
    if (s->alive && s->generation == generation) s->loadingPages.erase(page);
    co_return;
  }
  if (!s->alive || s->generation != generation) co_return;  // a refresh or removal came in between
  s->loadingPages.erase(page);
  const int64_t oldTotal = s->total;
  const int64_t first = page * kPageSize;
  for (size_t i = 0; i < result.items.size(); ++i) s->items[first + int64_t(i)] = std::move(result.items[i]);
  s->total = std::max<int64_t>(0, result.total);
  s->loadedPages.insert(page);
  // For an empty answer the last index equals the first, so the reported range never ends before
  // it starts.
  if (s->changed) s->changed(oldTotal, first, first + std::max<int64_t>(0, int64_t(result.items.size()) - 1));
}

QCoro::Task<bool> MemberPager::onRefreshData() {
  auto s = s_;
  const int64_t generation = ++s->generation;
  // Loads in flight are now outdated and return without erasing their marks; left here, those
  // marks would block their pages from being asked for again.
  s->loadingPages.clear();
  s->loadingPages.insert(0);
  Page result;
  try {
    result = co_await s->loader(0, kPageSize);
  } catch (const std::exception&) {
    if (s->alive && s->generation == generation) s->loadingPages.erase(0);
    co_return false;  // the rows shown stay
  }
  if (!s->alive || s->generation != generation) co_return false;
  s->loadingPages.erase(0);
  const int64_t oldTotal = s->total;
  s->items.clear();
  s->loadedPages.clear();
  for (size_t i = 0; i < result.items.size(); ++i) s->items[int64_t(i)] = std::move(result.items[i]);
  s->total = std::max<int64_t>(0, result.total);
  s->loadedPages.insert(0);
  // Spans the longer of both lists: going from 120 rows to 80 reports 0 to 119, so vanished rows
  // are covered too.
  if (s->changed) s->changed(oldTotal, 0, std::max(oldTotal, s->total) - 1);
  co_return true;
}

bool MemberPager::removeDataAtIndex(int64_t index) {
  auto& s = *s_;
  if (index < 0 || index >= s.total || !s.items.contains(index)) return false;
  std::map<int64_t, MemberItem> next;
  for (auto& [i, item] : s.items) {
    if (i < index)
      next.emplace(i, std::move(item));
    else if (i > index)
      next.emplace(i - 1, std::move(item));
  }
  s.items = std::move(next);
  const int64_t oldTotal = s.total;
  --s.total;
  // A load in flight asked for positions from before the shift, so its answer must not be stored.
  ++s.generation;
  s.loadingPages.clear();
  recomputeLoaded(s);
  if (s.changed) s.changed(oldTotal, index, std::max<int64_t>(index, s.total - 1));
  return true;
}

void MemberPager::recomputeLoaded(State& s) {
  // A page counts as loaded only while every index it covers is held, so a gap left by a removal is fetched
  // again rather than shown as a placeholder until the next refresh.
  s.loadedPages.clear();
  std::set<int64_t> pages;
  for (const auto& [i, item] : s.items) pages.insert(i / kPageSize);
  for (int64_t page : pages) {
    const int64_t first = page * kPageSize;
    // The last page may be short: with pages of 10 and a total of 25, page 2 needs only 20 to 24.
    const int64_t last = std::min(first + kPageSize, s.total);
    bool full = true;
    for (int64_t i = first; i < last && full; ++i) full = s.items.contains(i);
    if (full) s.loadedPages.insert(page);
  }
}

}  // namespace korvella::home
