// Operations over any iterable that the state objects share.
#pragma once

#include <qcoro/qcorotask.h>
#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvella::bl {

// A map that keeps its keys in insertion order; replacing a value keeps the
// key's place.
template <class K, class V>
class InsertionOrderedMap {
 public:
  using value_type = std::pair<K, V>;

  void insertOrAssign(K key, V value) {
    auto [it, inserted] = index_.try_emplace(key, entries_.size());
    if (inserted)
      entries_.emplace_back(std::move(key), std::move(value));
    else
      entries_[it->second].second = std::move(value);
  }
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(const K& key) const { return index_.contains(key); }
  std::size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<value_type> entries_;
  std::map<K, std::size_t> index_;
};

// Each element under its key, in iteration order; a later element with an
// equal key replaces the earlier one's value.
template <class Range, class KeyFn>
auto asMapBy(const Range& items, KeyFn key) {
  using V = std::decay_t<decltype(*std::begin(items))>;
  using K = std::decay_t<decltype(key(*std::begin(items)))>;
  InsertionOrderedMap<K, V> out;
  for (const auto& item : items) out.insertOrAssign(key(item), item);
  return out;
}

// The elements that pass and those that fail, each in iteration order.
template <class Range, class Test>
auto partition(const Range& items, Test test) {
  using V = std::decay_t<decltype(*std::begin(items))>;
  std::pair<std::vector<V>, std::vector<V>> out;
  for (const auto& item : items) (test(item) ? out.first : out.second).push_back(item);
  return out;
}

// The collection changed in length while it was being walked.
class ConcurrentModificationError : public std::logic_error {
 public:
  ConcurrentModificationError() : std::logic_error("Concurrent modification during iteration") {}
};

// The elements whose asynchronous test passes, in order; each test is awaited
// before the next starts. `items` must outlive the task; a change of its
// length while the task runs fails it with ConcurrentModificationError.
template <class Container, class T = typename Container::value_type>
QCoro::Task<std::vector<T>> asyncWhere(const Container& items,
                                       std::type_identity_t<std::function<QCoro::Task<bool>(const T&)>> test) {
  std::vector<T> out;
  const std::size_t length = items.size();
  for (std::size_t i = 0; i < length; ++i) {
    auto element = items[i];
    const bool passes = co_await test(element);
    if (items.size() != length) throw ConcurrentModificationError();
    if (passes) out.push_back(std::move(element));
  }
  co_return out;
}

}  // namespace korvella::bl
