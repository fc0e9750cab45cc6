/*
 * Turns typed keywords and scroll positions into page loads and keeps the results as model rows.
 * Typing goes through the debouncer, while submitting, refreshing and scrolling go straight to
 * loadPage, which awaits the loader and hands its answer to applyPage. Edits bypass the loader and
 * end in rebuildPages, which derives page lengths and keys from the items that remain. The next
 * page to request is read from the last key, so keys_ must stay in step with items_.
 */
#include "app/components/search/src/search_page_scaffold.h"

#include <QtCore/QAtomicInt>

#include <algorithm>
#include <exception>

#include "app/utils/src/keyed_debouncer.h"

namespace korvella::components {

namespace {

// fetchAndAddRelaxed returns the value before the addition, so the first tag ends in #1 and no two
// calls share a number. Relaxed order is enough because only uniqueness matters.
QString nextScaffoldTag() {
  static QAtomicInt n;
  return QStringLiteral("searchInfoListByKeyword#%1").arg(n.fetchAndAddRelaxed(1) + 1);
}

}  // namespace

SearchPageScaffoldModel::SearchPageScaffoldModel(QObject* parent)
    : QAbstractListModel(parent), tag_(nextScaffoldTag()) {}

// A pending pause must not reach a scaffold that has gone.
SearchPageScaffoldModel::~SearchPageScaffoldModel() {
  *alive_ = false;
  // The queued callback captures this, so its entry is dropped before the members go.
  app::utils::KeyedDebouncer::cancel(tag_);
}

int SearchPageScaffoldModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant SearchPageScaffoldModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  switch (role) {
    case ItemRole:
      return items_[std::size_t(index.row())];
    case TotalRole:
      // The same value for every row, which is why a change of the count must be announced for
      // rows that did not move.
      return count();
    default:
      return {};
  }
}

QHash<int, QByteArray> SearchPageScaffoldModel::roleNames() const { return {{ItemRole, "item"}, {TotalRole, "total"}}; }

void SearchPageScaffoldModel::setLoader(SearchPageLoader* loader) {
  if (loader == loader_) return;
  loader_ = loader;
  emit loaderChanged();
}

// Loads nothing and leaves the pages as they are; the new size counts from the next load or edit.
void SearchPageScaffoldModel::setPageSize(int size) {
  if (size == pageSize_) return;
  pageSize_ = size;
  emit pageSizeChanged();
}

void SearchPageScaffoldModel::setKeyword(const QString& text) {
  if (text == keyword_) return;
  keyword_ = text;
  emit stateChanged();
}

void SearchPageScaffoldModel::search(const QString& text) {
  std::weak_ptr<bool> alive = alive_;
  // A negative pause counts as 0. The text is captured by value, so the keyword set later is the
  // one this call was given.
  app::utils::KeyedDebouncer::debounce(tag_, std::chrono::milliseconds(std::max(0, debounceMs_)), [this, alive, text] {
    if (alive.expired()) return;
    setKeyword(text);
    refresh();
  });
}

void SearchPageScaffoldModel::submitKeyword(const QString& text) {
  app::utils::KeyedDebouncer::cancel(tag_);
  setKeyword(text);
  refresh();
}

// QCoro tasks start at once and run on without their handle, so dropping the task does not stop
// the load.
void SearchPageScaffoldModel::refresh() { static_cast<void>(loadPage(true)); }

void SearchPageScaffoldModel::fetchNextPage() { static_cast<void>(loadPage(false)); }

QCoro::Task<> SearchPageScaffoldModel::onRefresh() { co_await loadPage(true); }

// started_ stays set after a failed load, so calling this again does not retry it.
void SearchPageScaffoldModel::start() {
  if (!started_ && !loading_) fetchNextPage();
}

void SearchPageScaffoldModel::rowShown(int index) {
  if (loading_ || hasError_ || !hasNext_) return;
  // With 50 rows, indexes 47 and up ask for the next page.
  if (index >= count() - 3) fetchNextPage();
}

QCoro::Task<> SearchPageScaffoldModel::loadPage(bool refresh) {
  if (loading_) {
    // Remembered: the running load's answer is stale once it ends.
    if (refresh) refreshPending_ = true;
    co_return;
  }
  if (!hasNext_ && !refresh) co_return;
  started_ = true;
  loading_ = true;
  hasError_ = false;
  error_.clear();
  emit stateChanged();

  // Keys {1, 2} ask for page 3. A failed page never adds its key, so the next call asks for the
  // same page again.
  const int key = refresh || keys_.empty() ? 1 : keys_.back() + 1;
  QVariantList current;
  if (!refresh) current = items();
  const QString keyword = keyword_;
  const SearchPagination page{key, effectivePageSize()};
  // The model can be destroyed while the load is suspended. The coroutine keeps its own copies and
  // looks at this pointer before it touches a member again.
  std::weak_ptr<bool> alive = alive_;
  QPointer<SearchPageLoader> loader = loader_;
  QVariantList loaded;
  QString failure;
  bool failed = false;
  try {
    // Thrown inside the try, so a missing loader ends as an ordinary load error with this text.
    if (!loader) throw std::runtime_error("SearchPageScaffoldModel: no page loader");
    loaded = co_await loader->fetchPage(std::move(current), keyword, page);
  } catch (const std::exception& e) {
    failed = true;
    failure = QString::fromUtf8(e.what());
  } catch (...) {
    failed = true;
  }
  if (alive.expired()) co_return;
  // Must be cleared before the nested loadPage below, which would otherwise only set
  // refreshPending_ again and return.
  loading_ = false;
  // Checked before the failure, so an error of a superseded load is dropped like its rows.
  if (refreshPending_ || keyword != keyword_) {
    refreshPending_ = false;
    co_await loadPage(true);
    co_return;
  }
  // The rows are untouched here: a failed refresh leaves the old list in place.
  if (failed) {
    hasError_ = true;
    error_ = failure;
    emit stateChanged();
    co_return;
  }
  applyPage(std::move(loaded), key, refresh);
}

void SearchPageScaffoldModel::applyPage(QVariantList page, int key, bool refresh) {
  if (refresh) {
    // Old rows leave only now that the new page has arrived, as a removal rather than a model
    // reset.
    if (!items_.empty()) {
      beginRemoveRows({}, 0, count() - 1);
      items_.clear();
      endRemoveRows();
    }
    pageLengths_.clear();
    keys_.clear();
    hasError_ = false;
    error_.clear();
  }
  // Set here too, so that a direct call leaves the same state as a finished load.
  started_ = true;
  loading_ = false;
  const int n = int(page.size());
  // With a size of 50, 49 items end the list, while exactly 50 leave it open even if the next page
  // turns out empty.
  hasNext_ = n >= effectivePageSize();
  if (n > 0) {
    beginInsertRows({}, count(), count() + n - 1);
    for (auto& v : page) items_.push_back(std::move(v));
    endInsertRows();
  }
  pageLengths_.push_back(n);
  keys_.push_back(key);
  // Every row's total changed.
  if (!refresh && count() > n) emit dataChanged(index(0), index(count() - n - 1), {TotalRole});
  emit stateChanged();
}

// With a size of 20, 44 items become lengths 20, 20, 4 and keys 1, 2, 3. No items leave both lists
// empty. hasNext_ is not changed by edits.
void SearchPageScaffoldModel::rebuildPages() {
  const int size = effectivePageSize();
  pageLengths_.clear();
  keys_.clear();
  for (int c = 0; c < count(); c += size) {
    pageLengths_.push_back(std::min(size, count() - c));
    keys_.push_back(c / size + 1);
  }
  if (!items_.empty()) emit dataChanged(index(0), index(count() - 1), {TotalRole});
  emit stateChanged();
}

void SearchPageScaffoldModel::removeDataByIndex(int i) {
  if (i < 0 || i >= count()) return;
  beginRemoveRows({}, i, i);
  items_.erase(items_.begin() + i);
  endRemoveRows();
  rebuildPages();
}

void SearchPageScaffoldModel::removeData(const QVariant& item) {
  // Only the first equal item goes; a value that is not found leaves the rows alone.
  const auto it = std::find(items_.begin(), items_.end(), item);
  if (it != items_.end()) {
    const int i = int(it - items_.begin());
    beginRemoveRows({}, i, i);
    items_.erase(it);
    endRemoveRows();
  }
  rebuildPages();
}

void SearchPageScaffoldModel::updateData(int i, const QVariant& item) {
  if (i < 0 || i >= count()) return;
  items_[std::size_t(i)] = item;
  emit dataChanged(index(i), index(i), {ItemRole});
  rebuildPages();
}

QVariantList SearchPageScaffoldModel::items() const { return QVariantList(items_.begin(), items_.end()); }

}  // namespace korvella::components
