// The role pages that change one role: its permissions (and the owner's fixed ones), its name, colour and
// mention switch, and the order of the roles. Roles above the signed-in user's highest role open read-only;
// the service still decides.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <memory>

#include "app/pages/roles/role_pages.h"
#include "data_access_layer/src/models/role.h"

namespace korvella::app::roles {

// The permission switch list: the groups narrowed by `filter`, each row's state, and which rows move.
// `permissions` travels as decimal text (64 bits). A flip is reported with the whole new set.
class RolePermissionsContent : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId MEMBER communityId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString roleId MEMBER roleId_ NOTIFY changed FINAL)
  Q_PROPERTY(QString permissions READ permissions WRITE setPermissions NOTIFY changed FINAL)
  Q_PROPERTY(QString filter MEMBER filter_ NOTIFY changed FINAL)
  Q_PROPERTY(bool readOnly MEMBER readOnly_ NOTIFY changed FINAL)
  // [{title, rows: [{permission, title, description, on, enabled}]}]
  Q_PROPERTY(QVariantList groups READ groups NOTIFY changed FINAL)

 public:
  explicit RolePermissionsContent(QObject* parent = nullptr);
  QString permissions() const { return QString::number(set_); }
  void setPermissions(const QString& set);
  QVariantList groups() const;
  Q_INVOKABLE void flip(int permission, bool on);

 signals:
  void changed();
  void switched(const QString& permissions);

 private:
  QString communityId_;
  QString roleId_;
  QString filter_;
  bool readOnly_ = false;
  uint64_t set_ = 0;
};

// The permission page of a role, or of the owner ("owner": every bit, nothing to save).
class RoleCommunityPermissionsPage : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId CONSTANT FINAL)
  Q_PROPERTY(QString roleId READ roleId CONSTANT FINAL)
  Q_PROPERTY(bool found READ found CONSTANT FINAL)
  Q_PROPERTY(bool ownerEntry READ ownerEntry CONSTANT FINAL)
  Q_PROPERTY(bool readOnly READ readOnly CONSTANT FINAL)
  Q_PROPERTY(QString title READ title CONSTANT FINAL)
  Q_PROPERTY(QString subtitle READ subtitle CONSTANT FINAL)
  Q_PROPERTY(QString permissions READ permissions WRITE setPermissions NOTIFY changed FINAL)
  Q_PROPERTY(bool edited READ edited NOTIFY changed FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)

 public:
  explicit RoleCommunityPermissionsPage(QObject* parent = nullptr);
  ~RoleCommunityPermissionsPage() override;
  QString communityId() const { return communityId_; }
  QString roleId() const { return roleId_; }
  bool found() const { return bool(role_) || ownerEntry_; }
  bool ownerEntry() const { return ownerEntry_; }
  bool readOnly() const { return readOnly_; }
  QString title() const;
  QString subtitle() const;
  QString permissions() const { return QString::number(set_); }
  void setPermissions(const QString& set);
  bool edited() const { return edited_; }
  bool saving() const { return saving_; }
  // Closes without a request when the set is the stored one.
  Q_INVOKABLE void save();

 signals:
  void changed();

 private:
  QString communityId_;
  QString roleId_;
  bool ownerEntry_ = false;
  bool readOnly_ = false;
  models::RolePtr role_;
  uint64_t set_ = 0;
  bool edited_ = false;
  bool saving_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The role edit page: the form's start, the role's kind, save and delete.
class ModifyRolePageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool found READ found CONSTANT FINAL)
  Q_PROPERTY(QString title READ title CONSTANT FINAL)
  Q_PROPERTY(QVariantMap initial READ initial CONSTANT FINAL)
  Q_PROPERTY(bool isBot READ isBot CONSTANT FINAL)
  Q_PROPERTY(bool deletable READ deletable CONSTANT FINAL)
  Q_PROPERTY(bool readOnly READ readOnly CONSTANT FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

 public:
  explicit ModifyRolePageModel(QObject* parent = nullptr);
  ~ModifyRolePageModel() override;
  bool found() const { return bool(role_); }
  QString title() const;
  QVariantMap initial() const;
  bool isBot() const { return role_ && role_->type == models::CommunityRoleType::bot; }
  bool deletable() const;
  bool readOnly() const { return readOnly_; }
  bool busy() const { return busy_; }
  // `changes`: the fields whose values differ from the initial ones.
  Q_INVOKABLE void save(const QVariantMap& changes);
  Q_INVOKABLE void deleteRole();
  Q_INVOKABLE void openPermissions();
  Q_INVOKABLE void openMembers();

 signals:
  void changed();

 private:
  QString communityId_;
  models::RolePtr role_;
  bool readOnly_ = false;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// "Role Sorting": the roles the user may move, dragged into order, saved as positions n-1 .. 0.
class CommunityRolesReorderPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(RoleRows* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(bool moved READ moved NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

 public:
  explicit CommunityRolesReorderPageModel(QObject* parent = nullptr);
  ~CommunityRolesReorderPageModel() override;
  RoleRows* rows() { return &rows_; }
  bool moved() const { return moved_; }
  bool busy() const { return busy_; }
  // A drop: `to` is counted in the list without the moved row.
  Q_INVOKABLE void move(int from, int to);
  Q_INVOKABLE void deleteRole(const QString& roleId);
  // A refusal is toasted; the page stays with its order.
  Q_INVOKABLE void save();

 signals:
  void changed();

 private:
  QString communityId_;
  RoleRows rows_;
  provider::Subscription counts_;
  bool moved_ = false;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The role picker of a channel's overwrites: the roles without an overwrite there, narrowed by a submitted
// search. A picked role gets its first overwrite (view allowed in a private channel) and the editor opens.
class RoleSelectionPageModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(RoleRows* rows READ rows CONSTANT FINAL)

 public:
  explicit RoleSelectionPageModel(QObject* parent = nullptr);
  ~RoleSelectionPageModel() override;
  RoleRows* rows() { return &rows_; }
  Q_INVOKABLE void search(const QString& text);
  Q_INVOKABLE void pick(const QString& roleId);

 private:
  void refresh();
  QString communityId_;
  QString channelId_;
  std::vector<models::RolePtr> offered_;
  RoleRows rows_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The signed-in user's standing in a community: owner, highest role and community bits.
struct SignedInStanding {
  bool isOwner = false;
  models::RolePtr highest;
  uint64_t bits = 0;
};
SignedInStanding signedInStanding(provider::Container& c, const std::string& communityId);

}  // namespace korvella::app::roles
