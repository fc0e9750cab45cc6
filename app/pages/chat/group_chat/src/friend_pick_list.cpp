/*
 * Serves a chosen subset of a shared list of people to a view. source_ holds the records and
 * picks_ the shown indices into it, so data() reaches a person through picks_ and asks the marks
 * callbacks for the ticks at that moment. The setRows overloads end in the last one, which removes
 * rows or resets. Ticks are not stored here, so their owner has to call refresh() or refreshAll()
 * after changing one.
 */
#include "app/pages/chat/group_chat/src/friend_pick_list.h"

namespace korvella::chat {

FriendPickList::FriendPickList(Marks marks, QObject* parent) : QAbstractListModel(parent), marks_(std::move(marks)) {}

int FriendPickList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant FriendPickList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& f = at(index.row());
  // A mark whose function is unset reads as false, so a picker fills in just the marks it uses.
  auto mark = [&f](const std::function<bool(const std::string&)>& m) { return m && m(f.user.userId); };
  switch (role) {
    case UserIdRole:
      return QString::fromStdString(f.user.userId);
    case NameRole:
      return QString::fromStdString(f.user.nickname);
    case UsernameRole:
      return QString::fromStdString(f.user.username);
    case TagRole:
      return f.tagIndex;
    case SelectedRole:
      // Locked people count as ticked although the picker does not hold them in its selection.
      return mark(marks_.selected) || mark(marks_.locked);
    case LockedRole:
      return mark(marks_.locked);
    case InvitedRole:
      return mark(marks_.invited);
    case UsernameHiddenRole:
      return mark(marks_.usernameHidden);
    default:
      return {};
  }
}

QHash<int, QByteArray> FriendPickList::roleNames() const {
  return {{UserIdRole, "userId"},     {NameRole, "name"},     {UsernameRole, "username"}, {TagRole, "tag"},
          {SelectedRole, "selected"}, {LockedRole, "locked"}, {InvitedRole, "invited"},
          {UsernameHiddenRole, "usernameHidden"}};
}

void FriendPickList::setRows(std::vector<bl::FriendInfo> rows) {
  // A fresh shared vector is a different pointer from source_, so this overload ends in a reset,
  // even with equal contents.
  auto source = std::make_shared<const std::vector<bl::FriendInfo>>(std::move(rows));
  setRows(std::move(source));
}

void FriendPickList::setRows(Source source) {
  std::vector<int> picks(source ? source->size() : 0);
  for (int i = 0; i < int(picks.size()); ++i) picks[std::size_t(i)] = i;
  setRows(std::move(source), std::move(picks));
}

// True when `next` is a shorter subsequence of picks_, found in one pass over both. With picks_
// {0, 2, 5, 7}, {2, 7} narrows it, while {7, 2} does not because the order differs.
bool FriendPickList::narrows(const std::vector<int>& next) const {
  if (next.size() >= picks_.size()) return false;
  std::size_t j = 0;
  for (std::size_t i = 0; i < picks_.size() && j < next.size(); ++i)
    if (picks_[i] == next[j]) ++j;
  return j == next.size();
}

void FriendPickList::setRows(Source source, std::vector<int> picks) {
  const int before = count();
  if (source && source == source_ && narrows(picks)) {
    // The rows that go, as ranges from the end so that earlier rows keep their places while removing.
    std::vector<std::pair<int, int>> gone;
    // Both lists are walked from the end, j counting the new picks still to be matched. From {0,
    // 2, 5, 7} to {2}, rows 3 and 2 merge into the range 2 to 3, row 1 stays and row 0 makes a
    // second range.
    std::size_t j = picks.size();
    for (int i = before - 1; i >= 0; --i) {
      if (j > 0 && picks_[std::size_t(i)] == picks[j - 1]) {
        --j;
        continue;
      }
      if (!gone.empty() && gone.back().first == i + 1) gone.back().first = i;
      else gone.push_back({i, i});
    }
    // Many scattered ranges cost the view more than one reset.
    if (gone.size() <= 32) {
      for (const auto& [first, last] : gone) {
        beginRemoveRows({}, first, last);
        picks_.erase(picks_.begin() + first, picks_.begin() + last + 1);
        // The row map is dropped before endRemoveRows(), so a refresh() called by a listener
        // rebuilds it from the new rows.
        rowOfBuilt_ = false;
        endRemoveRows();
      }
      emit countChanged();
      return;
    }
  }
  beginResetModel();
  // Source and picks change together inside the reset, since the indices mean nothing against
  // another source.
  source_ = std::move(source);
  picks_ = std::move(picks);
  rowOf_.clear();
  rowOfBuilt_ = false;
  endResetModel();
  emit countChanged();
}

void FriendPickList::refresh(const std::string& userId) {
  if (!rowOfBuilt_) {
    rowOf_.clear();
    rowOf_.reserve(count());
    // Inserting an id again replaces its row, so for a repeated id the last row is the one
    // signalled.
    for (int i = 0; i < count(); ++i) rowOf_.insert(QString::fromStdString(at(i).user.userId), i);
    rowOfBuilt_ = true;
  }
  const auto it = rowOf_.constFind(QString::fromStdString(userId));
  if (it == rowOf_.constEnd()) return;
  const QModelIndex at = index(*it);
  emit dataChanged(at, at, {SelectedRole, LockedRole, InvitedRole});
}

void FriendPickList::refreshAll() {
  if (picks_.empty()) return;
  emit dataChanged(index(0), index(count() - 1), {SelectedRole, LockedRole, InvitedRole});
}

QString FriendPickList::userIdAt(int row) const {
  return row >= 0 && row < count() ? QString::fromStdString(at(row).user.userId) : QString();
}

}  // namespace korvella::chat
