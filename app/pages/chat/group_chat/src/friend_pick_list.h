// The rows of a member picker: one list of people with their tick, kept by a picker that owns the selection.
// Ticks change row by row, so both lists of a picker (all friends, search results) follow one selection.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QHash>

#include <functional>
#include <memory>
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
  // People shared by the lists of one picker; rows point into it rather than copy its records.
  using Source = std::shared_ptr<const std::vector<bl::FriendInfo>>;
  // The shown rows, in order, as references into the source.
  class Rows {
   public:
    struct Iterator {
      const bl::FriendInfo* base;
      const int* at;
      const bl::FriendInfo& operator*() const { return base[*at]; }
      const bl::FriendInfo* operator->() const { return base + *at; }
      Iterator& operator++() { ++at; return *this; }
      bool operator==(const Iterator& o) const { return at == o.at; }
    };
    Iterator begin() const { return {base_, picks_->data()}; }
    Iterator end() const { return {base_, picks_->data() + picks_->size()}; }
    std::size_t size() const { return picks_->size(); }
    bool empty() const { return picks_->empty(); }
    const bl::FriendInfo& operator[](std::size_t i) const { return base_[(*picks_)[i]]; }

   private:
    friend class FriendPickList;
    Rows(const bl::FriendInfo* base, const std::vector<int>* picks) : base_(base), picks_(picks) {}
    const bl::FriendInfo* base_;
    const std::vector<int>* picks_;
  };
  explicit FriendPickList(Marks marks, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return int(picks_.size()); }
  Rows rows() const { return {source_ ? source_->data() : nullptr, &picks_}; }
  // A whole new list of its own.
  void setRows(std::vector<bl::FriendInfo> rows);
  // All of a shared list.
  void setRows(Source source);
  // The entries `picks` (indices, in order) of a shared list: a search's results. Narrowing the same source (the
  // next keystroke) removes rows one range at a time instead of resetting the view.
  void setRows(Source source, std::vector<int> picks);
  // The marks of one person changed.
  void refresh(const std::string& userId);
  void refreshAll();
  Q_INVOKABLE QString userIdAt(int row) const;

 signals:
  void countChanged();

 private:
  const bl::FriendInfo& at(int row) const { return (*source_)[std::size_t(picks_[std::size_t(row)])]; }
  bool narrows(const std::vector<int>& next) const;
  Marks marks_;
  Source source_;
  std::vector<int> picks_;
  // Row of a user id, built on the first tick change: most lists are shown without one.
  mutable QHash<QString, int> rowOf_;
  mutable bool rowOfBuilt_ = false;
};

}  // namespace korvella::chat
