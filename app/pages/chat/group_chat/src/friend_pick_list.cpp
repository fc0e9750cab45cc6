#include "app/pages/chat/group_chat/src/friend_pick_list.h"

namespace korvella::chat {

FriendPickList::FriendPickList(Marks marks, QObject* parent) : QAbstractListModel(parent), marks_(std::move(marks)) {}

int FriendPickList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant FriendPickList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& f = rows_[std::size_t(index.row())];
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
  // A search answers with a fresh list each time: the rows are replaced as one.
  beginResetModel();
  rows_ = std::move(rows);
  rowOf_.clear();
  for (int i = 0; i < int(rows_.size()); ++i)
    rowOf_.insert(QString::fromStdString(rows_[std::size_t(i)].user.userId), i);
  endResetModel();
  emit countChanged();
}

void FriendPickList::refresh(const std::string& userId) {
  const auto it = rowOf_.constFind(QString::fromStdString(userId));
  if (it == rowOf_.constEnd()) return;
  const QModelIndex at = index(*it);
  emit dataChanged(at, at, {SelectedRole, LockedRole, InvitedRole});
}

void FriendPickList::refreshAll() {
  if (rows_.empty()) return;
  emit dataChanged(index(0), index(count() - 1), {SelectedRole, LockedRole, InvitedRole});
}

QString FriendPickList::userIdAt(int row) const {
  return row >= 0 && row < count() ? QString::fromStdString(rows_[std::size_t(row)].user.userId) : QString();
}

}  // namespace korvella::chat
