// The role picker: the roles of a community an administrator may tick for a caller's selection, with a search
// over their names. Bot roles and the everyone role are never offered; the list is read once per community.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QStringList>
#include <QtQml/qqml.h>

#include <string>
#include <vector>

#include "business_layer/src/providers/community/roles.h"

namespace korvella::app::claim_roles {

// The roles an owner may hand out: the community's roles but everyone, highest first, without bot roles.
std::vector<models::RolePtr> offeredRoles(const bl::RolesMap& roles, const std::string& communityId);
// The offered roles whose shown name holds `search` (trimmed, any case), in their order.
std::vector<models::RolePtr> filterRoles(const std::vector<models::RolePtr>& offered, const QString& search);

// The roles to tick for a caller's selection, with a search over their names. The offered roles are read once.
class RolePickerModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY communityIdChanged FINAL)
  Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged FINAL)
  // Replaced, never changed in place, on every tick.
  Q_PROPERTY(QStringList selection READ selection WRITE setSelection NOTIFY selectionChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY searchChanged FINAL)
  // What the empty list says: "No roles were found" while searching, else "No roles".
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY searchChanged FINAL)
 public:
  enum Role { RoleIdRole = Qt::UserRole + 1, NameRole, ColorRole, TickedRole };
  explicit RolePickerModel(QObject* parent = nullptr);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString search() const { return search_; }
  void setSearch(const QString& s);
  QStringList selection() const { return selection_; }
  void setSelection(const QStringList& s);
  int count() const { return int(shown_.size()); }
  QString emptyText() const;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  Q_INVOKABLE void toggle(const QString& roleId);

 signals:
  void communityIdChanged();
  void searchChanged();
  void selectionChanged();

 private:
  void refilter();
  QString communityId_, search_;
  QStringList selection_;
  std::vector<models::RolePtr> offered_, shown_;
};

}  // namespace korvella::app::claim_roles
