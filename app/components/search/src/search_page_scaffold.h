// The paging state of a search box over a list loaded page by page: the keyword, the loaded pages and their
// keys, the last error and the has-next and loading flags, with the loaded items as list rows. One load runs
// at a time; a refresh asked for during a load runs when that load ends, and the answer of the load it
// superseded is dropped, so pages of two keywords never mix. Edits of the loaded items cut them into pages
// again and fetch nothing.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::components {

struct SearchPagination {
  int page = 1;  // from 1
  int size = 50;
};

// Loads one page: the items loaded so far (empty when the list restarts), the keyword (maybe empty) and the
// page. Fewer items than the page size end the list; failure is an exception.
class SearchPageLoader : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
 public:
  using QObject::QObject;
  virtual QCoro::Task<QVariantList> fetchPage(QVariantList current, QString keyword, SearchPagination page) = 0;
};

class SearchPageScaffoldModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(korvella::components::SearchPageLoader* loader READ loader WRITE setLoader NOTIFY loaderChanged FINAL)
  // 0 or less: 50.
  Q_PROPERTY(int pageSize READ pageSize WRITE setPageSize NOTIFY pageSizeChanged FINAL)
  Q_PROPERTY(int debounceMs MEMBER debounceMs_ NOTIFY debounceMsChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasNextPage READ hasNextPage NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString error READ error NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged FINAL)
  // The view of the list's state: exactly one of these, or none while rows show without a further page.
  Q_PROPERTY(bool firstPageLoading READ firstPageLoading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool firstPageError READ firstPageError NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool showNotFound READ showNotFound NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool newPageLoading READ newPageLoading NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool newPageError READ newPageError NOTIFY stateChanged FINAL)
 public:
  enum Role { ItemRole = Qt::UserRole + 1, TotalRole };
  explicit SearchPageScaffoldModel(QObject* parent = nullptr);
  ~SearchPageScaffoldModel() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  SearchPageLoader* loader() const { return loader_; }
  void setLoader(SearchPageLoader* loader);
  int pageSize() const { return pageSize_; }
  void setPageSize(int size);
  QString keyword() const { return keyword_; }
  int count() const { return int(items_.size()); }
  bool loading() const { return loading_; }
  bool hasNextPage() const { return hasNext_; }
  QString error() const { return error_; }
  bool hasError() const { return hasError_; }
  bool firstPageLoading() const { return loading_ && items_.empty(); }
  bool firstPageError() const { return !loading_ && hasError_ && items_.empty(); }
  bool showEmpty() const { return noItems() && keyword_.isEmpty(); }
  bool showNotFound() const { return noItems() && !keyword_.isEmpty(); }
  bool newPageLoading() const { return loading_ && !items_.empty(); }
  bool newPageError() const { return !loading_ && hasError_ && !items_.empty(); }

  // The loaded pages' lengths and keys; both empty before the first page.
  std::vector<int> pageLengths() const { return pageLengths_; }
  std::vector<int> keys() const { return keys_; }
  // The debounce entry of this scaffold; no other scaffold shares it.
  QString debounceTag() const { return tag_; }

  // A change of the text: the keyword follows after the pause, then page 1 loads.
  Q_INVOKABLE void search(const QString& text);
  // The keyboard's search key: keyword and page 1 now; this scaffold's pending pause is dropped.
  Q_INVOKABLE void submitKeyword(const QString& text);
  // Page 1 again with the current keyword.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void fetchNextPage();
  // The list shows row `index`: near the end (3 rows) the next page loads, unless the last load failed.
  Q_INVOKABLE void rowShown(int index);
  // The first page, when nothing has been loaded yet.
  Q_INVOKABLE void start();

  Q_INVOKABLE void removeDataByIndex(int index);
  Q_INVOKABLE void removeData(const QVariant& item);
  Q_INVOKABLE void updateData(int index, const QVariant& item);
  Q_INVOKABLE QVariantList items() const;

  // Awaited forms, for C++ hosts and tests.
  QCoro::Task<> onRefresh();
  QCoro::Task<> loadPage(bool refresh);
  // Puts a loaded page in place as a finished load does.
  void applyPage(QVariantList page, int key, bool refresh);

 signals:
  void loaderChanged();
  void pageSizeChanged();
  void debounceMsChanged();
  void stateChanged();

 private:
  int effectivePageSize() const { return pageSize_ > 0 ? pageSize_ : 50; }
  bool noItems() const { return started_ && !loading_ && !hasError_ && items_.empty(); }
  void rebuildPages();
  void setKeyword(const QString& text);

  QPointer<SearchPageLoader> loader_;
  int pageSize_ = 0;
  int debounceMs_ = 0;
  QString keyword_;
  QString tag_;
  std::vector<QVariant> items_;
  std::vector<int> pageLengths_, keys_;
  QString error_;
  bool hasError_ = false, hasNext_ = true, loading_ = false, started_ = false, refreshPending_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::components
