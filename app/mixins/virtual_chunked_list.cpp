/*
 * Presents a paged list to a view at its full length while rows may still be unloaded. A read
 * takes the row's entry from the mixin, or an empty one, and tells the mixin that the row was
 * built. Changes come back through `entriesChanged`, which moves `shown_` to the new total between
 * Qt's begin and end calls. The mixin is held as a plain pointer and must outlive the model's use.
 */
#include "app/mixins/virtual_chunked_list.h"

#include <algorithm>
#include <limits>

#include "app/mixins/new_pagination_mixin.h"

namespace korvella::mixins {

namespace {
int clampRows(int64_t n) { return int(std::clamp<int64_t>(n, 0, std::numeric_limits<int>::max())); }

QString text(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }
}  // namespace

VirtualChunkedList::VirtualChunkedList(NewPaginationMixin* mixin, QObject* parent)
    : QAbstractListModel(parent), mixin_(mixin), shown_(clampRows(mixin->total())) {}

int VirtualChunkedList::length() const { return shown_; }

void VirtualChunkedList::setLength(int length) { mixin_->setTotal(length); }

int VirtualChunkedList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QVariant VirtualChunkedList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= shown_) return {};
  const int64_t row = index.row();
  const auto* item = mixin_->itemAt(row);
  const bool loaded = item != nullptr;
  // A copy, because the call below may change the entries `item` points into.
  const auto entry = loaded ? *item : NewPaginationMixin::createObject();
  mixin_->onItemBuild(row);  // a loader that answers at once changes the row afterwards
  const bool header = entry.type && *entry.type == "group";
  switch (role) {
    case KindRole:
      return header ? QStringLiteral("header") : loaded ? QStringLiteral("member") : QStringLiteral("placeholder");
    case UserIdRole:
      return text(entry.userId);
    case NameRole:
      if (header) return text(entry.name);
      if (entry.communityNickname && !entry.communityNickname->empty()) return text(entry.communityNickname);
      return entry.nickname ? text(entry.nickname) : text(entry.username);
    case CountRole:
      return qlonglong(entry.count.value_or(0));
  }
  return {};
}

QHash<int, QByteArray> VirtualChunkedList::roleNames() const {
  return {{KindRole, "kind"}, {UserIdRole, "userId"}, {NameRole, "name"}, {CountRole, "count"}};
}

void VirtualChunkedList::entriesChanged(int64_t, int64_t first, int64_t last) {
  const int next = clampRows(mixin_->total());
  // The old length is taken from `shown_`, which is what the view believes, not from the argument.
  // Going from 120 to 119 drops row 119 at the end; `dataChanged` covers the rows that shifted.
  if (next > shown_) {
    beginInsertRows({}, shown_, next - 1);
    shown_ = next;
    endInsertRows();
    emit lengthChanged();
  } else if (next < shown_) {
    beginRemoveRows({}, next, shown_ - 1);
    shown_ = next;
    endRemoveRows();
    emit lengthChanged();
  }
  // `last` may lie past the new end, so it is clipped; in an empty list `first < shown_` fails for
  // row 0 and nothing is emitted.
  const int top = clampRows(std::min<int64_t>(last, shown_ - 1));
  if (first <= last && first < shown_ && top >= first) emit dataChanged(index(int(first)), index(top));
}

}  // namespace korvella::mixins
