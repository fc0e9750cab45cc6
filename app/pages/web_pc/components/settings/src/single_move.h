// A list model's rows replaced by a reordering of them: when the new rows are the old ones with one row moved, the
// model reports that move (a view moves one delegate) instead of a reset (a view builds every delegate again,
// which a drop in a long list cannot afford within a frame).
#pragma once

#include <QtCore/QAbstractListModel>

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvella::webpc::settings {

// The source row and the destination for beginMoveRows when `next` is `current` with one key moved; {-1, -1}
// when the two are equal; nothing otherwise.
template <class Key>
std::optional<std::pair<int, int>> singleMove(const std::vector<Key>& current, const std::vector<Key>& next) {
  if (current.size() != next.size()) return std::nullopt;
  const int n = int(current.size());
  int first = 0, last = n - 1;
  while (first < n && current[size_t(first)] == next[size_t(first)]) ++first;
  if (first == n) return std::pair{-1, -1};
  while (current[size_t(last)] == next[size_t(last)]) --last;
  auto shifted = [&](int from, int to, int shift) {
    for (int i = from; i <= to; ++i)
      if (!(next[size_t(i)] == current[size_t(i + shift)])) return false;
    return true;
  };
  // Moved down: the first differing row now closes the span.
  if (next[size_t(last)] == current[size_t(first)] && shifted(first, last - 1, 1)) return std::pair{first, last + 1};
  // Moved up: the last differing row now opens the span.
  if (next[size_t(first)] == current[size_t(last)] && shifted(first + 1, last, -1)) return std::pair{last, first};
  return std::nullopt;
}

// A list model whose rows are swapped for new ones as one move, a change of every row's data, or a reset.
class MovingListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

 protected:
  template <class Row, class KeyOf>
  void replaceRows(std::vector<Row>& rows, std::vector<Row> next, KeyOf keyOf) {
    using Key = std::decay_t<decltype(keyOf(next.front()))>;
    std::vector<Key> before, after;
    for (const auto& r : rows) before.push_back(keyOf(r));
    for (const auto& r : next) after.push_back(keyOf(r));
    const auto move = singleMove(before, after);
    if (!move) {
      beginResetModel();
      rows = std::move(next);
      endResetModel();
      return;
    }
    if (move->first >= 0) beginMoveRows({}, move->first, move->first, {}, move->second);
    rows = std::move(next);
    if (move->first >= 0) endMoveRows();
    if (!rows.empty()) emit dataChanged(index(0), index(int(rows.size()) - 1));
  }
};

}  // namespace korvella::webpc::settings
