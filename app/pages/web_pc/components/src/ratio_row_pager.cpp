/*
 * Loads rows page by page: refresh and loadMore record the wanted page in pending_ and emit
 * pageRequested, and deliver or fail ends that request only when its page number matches. As
 * pending_ 0 means idle, real pages start at 1.
 */
#include "ratio_row_pager.h"

#include <numeric>

namespace korvella::webpc {

QList<qreal> ratioColumnWidths(const QList<int>& ratios, qreal width) {
  QList<qreal> out;
  const int total = std::accumulate(ratios.begin(), ratios.end(), 0);
  // Ratios 1, 2, 1 in a width of 400 give 100, 200, 100. A total of 0 gives 0 for each column
  // instead of a division by zero.
  for (int r : ratios) out.append(total > 0 && width > 0 ? width * r / total : 0);
  return out;
}

QList<qreal> RatioRowPager::columnWidths(const QVariantList& ratios, qreal width) const {
  QList<int> whole;
  for (const auto& r : ratios) whole.append(r.toInt());
  return ratioColumnWidths(whole, width);
}

QVariant RatioRowPager::data(const QModelIndex& index, int role) const {
  if (role != Qt::UserRole || !index.isValid() || index.row() >= items_.size()) return {};
  return items_.at(index.row());
}

void RatioRowPager::clearRows() {
  if (items_.isEmpty()) return;
  beginRemoveRows({}, 0, int(items_.size()) - 1);
  items_.clear();
  endRemoveRows();
}

void RatioRowPager::refresh() {
  // A refresh may overtake a running load-more. That one asked for page 2 or higher, so its late
  // answer no longer matches.
  if (pending_ != 0 && pendingRefresh_) return;
  clearRows();
  request(1, true);
}

void RatioRowPager::loadMore() {
  if (pending_ != 0 || firstLoad_) return;
  request(pageNumber_ + 1, false);
}

void RatioRowPager::request(int page, bool refresh) {
  // Set before the signals, so a loader may answer from inside pageRequested.
  pending_ = page;
  pendingRefresh_ = refresh;
  emit stateChanged();
  emit pageRequested(page, kPageSize);
}

void RatioRowPager::deliver(int pageNumber, const QVariantList& items) {
  if (pending_ == 0 || pageNumber != pending_) return;
  const bool refresh = pendingRefresh_;
  if (refresh) clearRows();
  if (!items.isEmpty()) {
    beginInsertRows({}, int(items_.size()), int(items_.size() + items.size()) - 1);
    items_.append(items);
    endInsertRows();
  }
  pageNumber_ = pageNumber;
  pending_ = 0;
  firstLoad_ = false;
  firstLoadFailed_ = false;
  emit stateChanged();
  // Only a load-more reports NoMore: 49 items do, 50 give Success.
  emit settled(refresh, !refresh && items.size() < kPageSize ? NoMore : Success);
}

void RatioRowPager::fail(int pageNumber) {
  if (pending_ == 0 || pageNumber != pending_) return;
  const bool refresh = pendingRefresh_;
  // The page number stays at the last page that arrived, so the next load-more asks for the failed page again.
  pending_ = 0;
  if (firstLoad_) firstLoadFailed_ = true;
  emit stateChanged();
  emit settled(refresh, Failed);
}

}  // namespace korvella::webpc
