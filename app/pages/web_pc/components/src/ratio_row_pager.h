// The rows of a paged management table: page 1 on refresh, the next page at the end, 50 a page; the page's
// loader answers each request. Also the share of the width each column gets.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QVariantList>

namespace korvella::webpc {

// Each column's width from its whole-number ratio; a table without ratios or width has no columns.
QList<qreal> ratioColumnWidths(const QList<int>& ratios, qreal width);

class RatioRowPager : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  // The first page could not be loaded: the table offers to load it again instead of spinning for good.
  Q_PROPERTY(bool firstLoadFailed READ firstLoadFailed NOTIFY stateChanged FINAL)
  Q_PROPERTY(int pageNumber READ pageNumber NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ rowCount NOTIFY stateChanged FINAL)
 public:
  enum Outcome { Success, Failed, NoMore };
  Q_ENUM(Outcome)
  static constexpr int kPageSize = 50;

  explicit RatioRowPager(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(items_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "item"}}; }

  bool firstLoad() const { return firstLoad_; }
  bool loading() const { return pending_ != 0; }
  bool firstLoadFailed() const { return firstLoadFailed_; }
  // The last page that arrived.
  int pageNumber() const { return pageNumber_; }

  // Clears the rows and asks for page 1; a refresh already under way is the answer to a second one.
  Q_INVOKABLE void refresh();
  // Asks for the page after the last one; nothing while a load runs.
  Q_INVOKABLE void loadMore();
  // The loader's answers; an answer to a page that is no longer asked for is dropped.
  Q_INVOKABLE void deliver(int pageNumber, const QVariantList& items);
  Q_INVOKABLE void fail(int pageNumber);
  Q_INVOKABLE QList<qreal> columnWidths(const QVariantList& ratios, qreal width) const;

 signals:
  void pageRequested(int pageNumber, int pageSize);
  // For the refresh or load-more indicator.
  void settled(bool refresh, RatioRowPager::Outcome outcome);
  void stateChanged();

 private:
  void request(int page, bool refresh);
  void clearRows();

  QVariantList items_;
  int pageNumber_ = 0;
  int pending_ = 0;  // the page asked for, 0 when idle
  bool pendingRefresh_ = false;
  bool firstLoad_ = true;
  bool firstLoadFailed_ = false;
};

}  // namespace korvella::webpc
