// The members of one role, paged by the service ("after" the last loaded user id), with removal and adding.
// Both the phone's role members page and the desktop role editor's member tab show this list.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::app::roles {

class RoleMemberList;

inline constexpr int kRoleMembersPageSize = 50;

// The query of the page after `loaded`: the last user id as "after" (none for the first page), the keyword
// only when set.
api::RoleMembersArgs roleMembersQuery(const std::vector<models::UserStruct>& loaded, const QString& keyword);

class RoleMembers : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString roleId READ roleId WRITE setRoleId NOTIFY changed FINAL)
  // As typed; the empty text is no keyword. Each change reloads from the first page.
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY changed FINAL)
  Q_PROPERTY(QString roleName READ roleName NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(bool ended READ ended NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  // The empty view's text once a first page arrived empty; "" otherwise.
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed FINAL)

 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NameRole, UsernameRole, AvatarRole };
  explicit RoleMembers(QObject* parent = nullptr);
  ~RoleMembers() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString roleId() const { return roleId_; }
  void setRoleId(const QString& id);
  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  QString roleName() const;
  bool loaded() const { return loaded_; }
  bool ended() const { return ended_; }
  bool busy() const { return busy_; }
  int count() const { return int(rows_.size()); }
  QString emptyText() const;

  // The community and role of the route on top.
  Q_INVOKABLE void readRoute();
  // Empties the list and loads the first page.
  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE QString removeQuestion(const QString& userId) const;
  // Takes the role from the member; the row goes once the service agreed (a refusal is toasted, the row stays).
  Q_INVOKABLE void remove(const QString& userId);
  // Gives the role to the members picked in `picked`; once the service agreed they are appended in the order
  // picked, the role's count rises by their number and `added` follows. A refusal is toasted; `addFailed`.
  Q_INVOKABLE void add(RoleMemberList* picked);

 signals:
  void changed();
  void added();
  void addFailed();
  void removed(const QString& userId);

 private:
  void load(bool refresh);
  void takePage(std::vector<models::UserStruct> page);
  QString communityId_;
  QString roleId_;
  QString keyword_;
  std::vector<models::UserStruct> rows_;
  bool loaded_ = false;
  bool ended_ = false;
  bool loading_ = false;
  bool busy_ = false;
  int generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::roles
