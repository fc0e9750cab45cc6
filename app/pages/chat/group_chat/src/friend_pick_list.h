// The rows of a member picker: one list of people with their tick, kept by a picker that owns the selection.
// Ticks change row by row, so both lists of a picker (all friends, search results) follow one selection.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>

#include <functional>
#include <string>
#include <vector>

#include "business_layer/src/providers/contacts/friend_model.h"

namespace korvella::chat {

class FriendPickList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("FriendPickList belongs to a picker")
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NameRole, UsernameRole, TagRole, SelectedRole, LockedRole, InvitedRole,
              UsernameHiddenRole };
  // What a row shows of the picker's state.
  struct Marks {
    std::function<bool(const std::string&)> selected;
    std::function<bool(const std::string&)> locked;   // a present member: ticked, dimmed, no taps
    std::function<bool(const std::string&)> invited;  // a link was sent from the row
    std::function<bool(const std::string&)> usernameHidden;  // privacy: no user-name line
  };
  explicit FriendPickList(Marks marks, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return int(rows_.size()); }
  const std::vector<bl::FriendInfo>& rows() const { return rows_; }
  // A whole new list: the friends once, or the results of one search.
  void setRows(std::vector<bl::FriendInfo> rows);
  // The marks of one person changed.
  void refresh(const std::string& userId);
  void refreshAll();
  Q_INVOKABLE QString userIdAt(int row) const;

 signals:
  void countChanged();

 private:
  Marks marks_;
  std::vector<bl::FriendInfo> rows_;
  QHash<QString, int> rowOf_;
};

}  // namespace korvella::chat
