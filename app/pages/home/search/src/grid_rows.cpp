/*
 * Maps a flat list model onto grid rows, where one row stands for `columns_` consecutive cells of
 * the source. setSource() and setColumns() rebuild the mapping inside a model reset, while later
 * changes of the source go through follow(), which turns them into rows added or removed at the
 * end plus a dataChanged. `rows_` is the count the views have been told about, so it changes only
 * between a begin and an end call. data() reads the source live and keeps no cells.
 */
#include "grid_rows.h"

#include <algorithm>

namespace korvella::home::search {

GridRows::GridRows(QObject* parent) : QAbstractListModel(parent) {}

// Rounds up so that a part-filled last row counts: with 3 columns, 7 cells give (7 + 2) / 3 = 3
// rows.
int GridRows::rowsFor(int cells) const { return cells <= 0 ? 0 : (cells + columns_ - 1) / columns_; }

void GridRows::setSource(QAbstractItemModel* source) {
  if (source == source_) return;
  // The old source may live on, and its signals would otherwise still drive follow() here.
  for (const auto& c : connections_) disconnect(c);
  connections_.clear();
  beginResetModel();
  source_ = source;
  rows_ = source_ ? rowsFor(source_->rowCount()) : 0;
  endResetModel();
  if (source_) {
    auto* s = source_.data();
    connections_.push_back(connect(s, &QAbstractItemModel::rowsInserted, this,
                                   [this](const QModelIndex& parent, int first, int) {
                                     // Only top-level rows are cells, so changes below a valid
                                     // parent are ignored.
                                     if (!parent.isValid()) follow(first);
                                   }));
    connections_.push_back(connect(s, &QAbstractItemModel::rowsRemoved, this,
                                   [this](const QModelIndex& parent, int first, int) {
                                     if (!parent.isValid()) follow(first);
                                   }));
    connections_.push_back(connect(s, &QAbstractItemModel::rowsMoved, this, [this] { follow(0); }));
    connections_.push_back(connect(s, &QAbstractItemModel::modelReset, this, [this] { follow(0); }));
    connections_.push_back(connect(s, &QAbstractItemModel::layoutChanged, this, [this] { follow(0); }));
    connections_.push_back(connect(s, &QAbstractItemModel::dataChanged, this,
                                   [this](const QModelIndex& top, const QModelIndex& bottom) {
                                     if (rows_ == 0) return;
                                     emit dataChanged(index(std::min(top.row() / columns_, rows_ - 1)),
                                                      index(std::min(bottom.row() / columns_, rows_ - 1)));
                                   }));
  }
  emit sourceChanged();
}

void GridRows::setColumns(int columns) {
  // At least 1, as `columns_` is a divisor in rowsFor(), follow() and the dataChanged handler.
  columns = std::max(1, columns);
  if (columns == columns_) return;
  beginResetModel();
  columns_ = columns;
  rows_ = source_ ? rowsFor(source_->rowCount()) : 0;
  endResetModel();
  emit columnsChanged();
}

void GridRows::follow(int firstCell) {
  const int now = source_ ? rowsFor(source_->rowCount()) : 0;
  const int firstRow = std::max(0, firstCell) / columns_;
  // Rows come and go at the end wherever the cells changed, and the dataChanged below covers the
  // shift. With 3 columns, an insert at cell 4 that takes 6 cells to 7 adds row 2 and reports rows
  // 1 to 2.
  if (now > rows_) {
    beginInsertRows({}, rows_, now - 1);
    rows_ = now;
    endInsertRows();
  } else if (now < rows_) {
    beginRemoveRows({}, now, rows_ - 1);
    rows_ = now;
    endRemoveRows();
  }
  // The rows still there from the first changed cell on show other cells now (or, for the last one, more).
  if (firstRow < rows_) emit dataChanged(index(firstRow), index(rows_ - 1));
}

int GridRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant GridRows::data(const QModelIndex& index, int role) const {
  if (!source_ || !index.isValid() || index.row() >= rows_) return {};
  const int first = index.row() * columns_;
  if (role == FirstRole) return first;
  if (role != CellsRole) return {};
  const QHash<int, QByteArray> names = source_->roleNames();
  QVariantList cells;
  // The last row may be short: with 7 cells in 3 columns, row 2 covers cell 6 alone.
  const int end = std::min(first + columns_, source_->rowCount());
  for (int i = first; i < end; ++i) {
    const QModelIndex cell = source_->index(i, 0);
    QVariantMap map;
    for (auto it = names.cbegin(); it != names.cend(); ++it)
      map.insert(QString::fromUtf8(it.value()), source_->data(cell, it.key()));
    cells.append(map);
  }
  return cells;
}

QHash<int, QByteArray> GridRows::roleNames() const { return {{FirstRole, "first"}, {CellsRole, "cells"}}; }

}  // namespace korvella::home::search
