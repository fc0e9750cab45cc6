// The cells of a list model as rows of a fixed number of columns, for a ListView that draws a grid: a ListView
// reuses the delegates that scroll out, where this Qt's GridView makes a new one for every cell that scrolls in.
// Row-level changes only: appends add rows at the end, a change of cells changes the rows that show them.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtQml/qqml.h>

#include <vector>

namespace korvella::home::search {

class GridRows : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged FINAL)
  Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged FINAL)
 public:
  enum Role { FirstRole = Qt::UserRole + 1, CellsRole };

  explicit GridRows(QObject* parent = nullptr);

  QAbstractItemModel* source() const { return source_; }
  void setSource(QAbstractItemModel* source);
  int columns() const { return columns_; }
  void setColumns(int columns);

  int rowCount(const QModelIndex& parent = {}) const override;
  // "first": the source row of the row's first cell; "cells": up to `columns` maps of the source's roles by name.
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void sourceChanged();
  void columnsChanged();

 private:
  int rowsFor(int cells) const;
  // The source's cells from `firstCell` on may have changed and its count is now `cells`.
  void follow(int firstCell);

  QPointer<QAbstractItemModel> source_;
  int columns_ = 3;
  int rows_ = 0;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace korvella::home::search
