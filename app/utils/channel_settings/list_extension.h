// Moving one element of a list: by index, or in front of the element with a given key.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace korvella::app::channel_settings {

struct ListExtension {
  // A copy with the element at `from` taken out and put back at `to` (clamped to the copy's ends).
  template <class T>
  static std::vector<T> move(const std::vector<T>& list, size_t from, size_t to) {
    std::vector<T> out = list;
    if (from >= out.size()) return out;
    T item = std::move(out[from]);
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(from));
    to = std::min(to, out.size());
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
    return out;
  }

  // The element keyed `item` moved in front of the one keyed `before` (to the end when none). Null when
  // nothing moves, so callers can tell "unchanged" without comparing lists.
  template <class T, class K, class KeyOf>
  static std::optional<std::vector<T>> moveBefore(const std::vector<T>& list, const K& item,
                                                  const std::optional<K>& before, KeyOf keyOf) {
    if (before && *before == item) return std::nullopt;
    std::optional<size_t> from, to;
    for (size_t i = 0; i < list.size(); ++i) {
      const auto& key = keyOf(list[i]);
      if (!from && key == item) from = i;
      if (before && !to && key == *before) to = i;
    }
    if (!before) to = list.size();
    if (!from || !to) return std::nullopt;
    size_t target = *to;
    if (*from < target) --target;
    if (*from == target) return std::nullopt;
    return move(list, *from, target);
  }
};

}  // namespace korvella::app::channel_settings
