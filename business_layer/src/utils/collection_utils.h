// List, map and optional helpers the state and screen code share.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace korvella::bl {

// The elements without repeats, each at its first occurrence.
template <class Range, class T = std::decay_t<decltype(*std::begin(std::declval<const Range&>()))>>
std::vector<T> unique(const Range& items) {
  std::unordered_set<T> seen;
  std::vector<T> out;
  for (const auto& item : items)
    if (seen.insert(item).second) out.push_back(item);
  return out;
}

// The first element of each key stays.
template <class Range, class KeyFn, class T = std::decay_t<decltype(*std::begin(std::declval<const Range&>()))>>
std::vector<T> uniqueBy(const Range& items, KeyFn key) {
  std::unordered_set<std::string> seen;
  std::vector<T> out;
  for (const auto& item : items)
    if (seen.insert(std::string(key(item))).second) out.push_back(item);
  return out;
}

// The elements with `separator` between each two.
template <class T>
std::vector<T> separate(const std::vector<T>& items, const T& separator) {
  std::vector<T> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out.push_back(separator);
    out.push_back(items[i]);
  }
  return out;
}

// All calls start at once; results in input order; the first error (in input
// order) fails the whole once every call has finished.
template <class T, class F, class R = typename std::invoke_result_t<F, const T&>::value_type>
QCoro::Task<std::vector<R>> asyncMap(std::vector<T> items, F fn) {
  std::vector<QCoro::Task<R>> started;
  started.reserve(items.size());
  for (const auto& item : items) started.push_back(fn(item));
  std::vector<std::optional<R>> results(started.size());
  std::exception_ptr firstError;
  for (std::size_t i = 0; i < started.size(); ++i) {
    try {
      results[i] = co_await std::move(started[i]);
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (firstError) std::rethrow_exception(firstError);
  std::vector<R> out;
  out.reserve(results.size());
  for (auto& r : results) out.push_back(std::move(*r));
  co_return out;
}

// Filled up with absent cells to 6; 6 or more are kept as they are.
template <class T>
std::vector<std::optional<T>> padRight(const std::vector<T>& items) {
  std::vector<std::optional<T>> out(items.begin(), items.end());
  if (out.size() < 6) out.resize(6);
  return out;
}

// The same list (shared) when nothing passes; else a copy with the first
// passing element replaced by `update` of it.
template <class T, class Test, class Update>
std::shared_ptr<const std::vector<T>> updateSingleWhere(const std::shared_ptr<const std::vector<T>>& list, Test test,
                                                        Update update) {
  if (!list) return list;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!test((*list)[i])) continue;
    auto copy = std::make_shared<std::vector<T>>(*list);
    (*copy)[i] = update((*list)[i]);
    return copy;
  }
  return list;
}

template <class Range>
bool isBlank(const std::optional<Range>& items) {
  return !items || std::empty(*items);
}
template <class Range>
bool isNotBlank(const std::optional<Range>& items) {
  return !isBlank(items);
}

// The map's entries in their order, without `keys`.
template <class Map, class Keys>
Map omit(const Map& map, const Keys& keys) {
  Map out;
  for (const auto& entry : map) {
    bool dropped = false;
    for (const auto& k : keys)
      if (entry.first == k) dropped = true;
    if (!dropped) out.insert(out.end(), entry);
  }
  return out;
}

template <class T, class F>
auto andThen(const std::optional<T>& value, F fn) -> std::optional<std::decay_t<std::invoke_result_t<F, const T&>>> {
  if (!value) return std::nullopt;
  return fn(*value);
}

// Records every state `self` publishes from now on; on disposal `callback`
// gets the last one (none when nothing was published).
template <class T, class P>
void onDisposeWithState(provider::Ref& ref, const P& self, std::function<void(const std::optional<T>&)> callback) {
  auto last = std::make_shared<std::optional<T>>();
  ref.observe(self, [last](const T*, const T& next) { *last = next; });
  ref.onDispose([last, callback = std::move(callback)] { callback(*last); });
}

// A list compared as a set: same members, whatever the order and repeats.
template <class T>
class SortedEqualityArray {
 public:
  explicit SortedEqualityArray(const std::vector<T>& items) {
    for (const auto& item : items)
      if (members_.insert(item).second) ordered_.push_back(item);
  }
  const std::vector<T>& items() const { return ordered_; }  // first-occurrence order
  bool operator==(const SortedEqualityArray& o) const { return members_ == o.members_; }

 private:
  std::set<T> members_;
  std::vector<T> ordered_;
};

}  // namespace korvella::bl
