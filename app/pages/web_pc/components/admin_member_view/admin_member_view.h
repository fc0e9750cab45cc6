// The administrator's view of one community member in the home window's side panel: who the member is, the
// community permissions their own roles give (with the roles granting each), their roles, and which of the
// four moderation actions the signed-in user may take on them.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "business_layer/src/permission/permission.h"
#include "data_access_layer/src/models/role.h"
#include "provider/src/provider.h"

namespace korvella::webpc::admin_view {

// The member's community-wide permission through their own roles: all bits for the owner or with the
// administrator bit; the everyone role and channel overwrites never count.
uint64_t memberCommunityPermission(bool isOwner, const std::vector<models::RolePtr>& communityRoles,
                                   const std::vector<std::string>& memberRoleIds);

struct PermissionEntry {
  bl::Permission permission;
  QString title, description;
  // The member's roles holding the bit or the administrator bit, in the community's role order.
  std::vector<models::RolePtr> roles;
};
// One entry per permission held, in declaration order (the two sharing a bit go together).
std::vector<PermissionEntry> permissionEntries(bool isOwner, const std::vector<models::RolePtr>& communityRoles,
                                               const std::vector<std::string>& memberRoleIds);
// Trimmed, lower-cased: the title, else the description, else a granting role's name holds the query.
bool entryMatches(const PermissionEntry& entry, const QString& search);

class AdminMemberViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY idsChanged FINAL)
  Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY idsChanged FINAL)
  Q_PROPERTY(QString nickname READ nickname NOTIFY changed FINAL)
  Q_PROPERTY(QString username READ username NOTIFY changed FINAL)
  Q_PROPERTY(QString avatar READ avatar NOTIFY changed FINAL)
  Q_PROPERTY(int entryCount READ entryCount NOTIFY changed FINAL)
  // The permission titles of the overview's chips.
  Q_PROPERTY(QStringList chips READ chips NOTIFY changed FINAL)
  // {name, color} of the member's roles without the everyone role, in the member's order.
  Q_PROPERTY(QVariantList roles READ roles NOTIFY changed FINAL)
  Q_PROPERTY(bool communityHasRoles READ communityHasRoles NOTIFY changed FINAL)
  Q_PROPERTY(bool canMessage READ canMessage NOTIFY changed FINAL)
  Q_PROPERTY(bool canKick READ canKick NOTIFY changed FINAL)
  Q_PROPERTY(bool canBan READ canBan NOTIFY changed FINAL)
  Q_PROPERTY(bool canMute READ canMute NOTIFY changed FINAL)
  Q_PROPERTY(bool muted READ muted NOTIFY changed FINAL)

 public:
  explicit AdminMemberViewModel(QObject* parent = nullptr);
  ~AdminMemberViewModel() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString userId() const { return userId_; }
  void setUserId(const QString& id);
  QString nickname() const { return nickname_; }
  QString username() const { return username_; }
  QString avatar() const { return avatar_; }
  int entryCount() const { return int(entries_.size()); }
  QStringList chips() const;
  QVariantList roles() const { return roles_; }
  bool communityHasRoles() const { return communityHasRoles_; }
  bool canMessage() const { return canMessage_; }
  bool canKick() const { return canKick_; }
  bool canBan() const { return canBan_; }
  bool canMute() const { return canMute_; }
  bool muted() const { return muted_; }

  // {title, description, roles: [{name, color}]} of the entries passing the search.
  Q_INVOKABLE QVariantList entries(const QString& search) const;

 signals:
  void idsChanged();
  void changed();
  // The selected community is no longer this one: the panel asks once to close.
  void closeRequested();

 private:
  void watch();
  void rebuild();

  QString communityId_, userId_;
  QString nickname_, username_, avatar_;
  std::vector<PermissionEntry> entries_;
  QVariantList roles_;
  bool communityHasRoles_ = false, canMessage_ = false, canKick_ = false, canBan_ = false, canMute_ = false;
  bool muted_ = false, closing_ = false;
  // The viewer's standing, fixed when the panel opens.
  std::optional<bool> outranks_;
  uint64_t viewerBits_ = 0;
  std::vector<provider::Subscription> watches_;
  std::function<void()> unlisten_;
};

}  // namespace korvella::webpc::admin_view
