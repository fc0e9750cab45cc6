// A list model whose rows copy a record's list, told row by row (inserts, removes, changes) and never reset.
#pragma once

#include <QtCore/QAbstractListModel>

#include <vector>

#include "business_layer/src/providers/circle/post_detail_state.h"

namespace korvella::qa {

template <class Row>
class MirroredRows : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }

 protected:
  // Every row goes and `source` comes in their place.
  void replaceRows(const std::vector<Row>& source) {
    if (!rows_.empty()) {
      beginRemoveRows({}, 0, int(rows_.size()) - 1);
      rows_.clear();
      endRemoveRows();
    }
    if (!source.empty()) {
      beginInsertRows({}, 0, int(source.size()) - 1);
      rows_ = source;
      endInsertRows();
    }
  }
  // Applies one tell of `source`, which already holds the change.
  void mirror(const bl::RowChange& change, const std::vector<Row>& source) {
    const int last = change.first + change.count - 1;
    switch (change.kind) {
      case bl::RowChange::Kind::inserted:
        beginInsertRows({}, change.first, last);
        rows_.insert(rows_.begin() + change.first, source.begin() + change.first,
                     source.begin() + change.first + change.count);
        endInsertRows();
        break;
      case bl::RowChange::Kind::removed:
        beginRemoveRows({}, change.first, last);
        rows_.erase(rows_.begin() + change.first, rows_.begin() + change.first + change.count);
        endRemoveRows();
        break;
      case bl::RowChange::Kind::changed:
        for (int i = change.first; i <= last; ++i) rows_[size_t(i)] = source[size_t(i)];
        emit dataChanged(index(change.first), index(last));
        break;
    }
  }

  std::vector<Row> rows_;
};

}  // namespace korvella::qa
