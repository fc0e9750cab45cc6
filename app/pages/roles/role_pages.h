// The role list, the wizard's three steps and the member list of the role pages, for QML. Each page object
// reads its route when made; what it changes goes through the community notifiers, so other screens follow.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtGui/QColor>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/mixins/pagination_mixin.h"
#include "app/pages/roles/role_decisions.h"
#include "data_access_layer/src/api/role_api.h"
#include "data_access_layer/src/models/community_template.h"
#include "data_access_layer/src/models/role.h"
#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::app::roles {

// A query value of the router's top location ("community-id", "role-id"): what a page opened by its route reads.
QString topRouteQuery(const char* key);

// Role colours for QML: the swatch (opaque; white when absent), the "#RRGGBB" code and the presets.
class RoleColors : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QVariantList presets READ presets CONSTANT FINAL)
  Q_PROPERTY(double defaultColor READ defaultColor CONSTANT FINAL)

 public:
  using QObject::QObject;
  Q_INVOKABLE QColor opaque(const QVariant& value) const;
  Q_INVOKABLE QString label(const QVariant& value) const;
  // The colour as the field stores it: 32-bit ARGB.
  Q_INVOKABLE double argb(const QColor& color) const { return double(color.rgba()); }
  QVariantList presets() const;
  double defaultColor() const;
};

// Rows of roles with their member counts; moves and removals are row-level.
class RoleRows : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its page")
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

 public:
  enum Role { RoleIdRole = Qt::UserRole + 1, NameRole, ColorRole, SubtitleRole, DeletableRole, EditableRole };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(roles_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return int(roles_.size()); }
  const std::vector<models::RolePtr>& roles() const { return roles_; }
  void setRoles(std::vector<models::RolePtr> roles);
  void append(const models::RolePtr& role);
  void replace(const models::RolePtr& role);
  void remove(const std::string& roleId);
  // Lands at `to` counted in the list without the moved row.
  void move(int from, int to);
  void setCounts(std::map<std::string, int64_t> counts);
  void setEditable(std::function<bool(const models::RoleStruct&)> editable);
  // The member counts of the community's roles, followed while the subscription lives.
  provider::Subscription followCounts(const std::string& communityId);

 signals:
  void countChanged();

 private:
  std::vector<models::RolePtr> roles_;
  std::map<std::string, int64_t> counts_;
  std::function<bool(const models::RoleStruct&)> editable_;
};

// "Community Roles": the everyone and owner entries, the roles with their counts, and what each opens.
class CommunityRolesPage : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(RoleRows* rows READ rows CONSTANT FINAL)

 public:
  explicit CommunityRolesPage(QObject* parent = nullptr);
  ~CommunityRolesPage() override;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  RoleRows* rows() { return &rows_; }

  Q_INVOKABLE QString routeCommunityId() const;
  Q_INVOKABLE void openCreate();
  Q_INVOKABLE void openRole(const QString& roleId);
  Q_INVOKABLE void openEveryone();
  Q_INVOKABLE void openOwner();
  Q_INVOKABLE void openReorder();

 signals:
  void changed();

 private:
  void readRoles();
  std::string id() const { return communityId_.toStdString(); }
  QString communityId_;
  RoleRows rows_;
  provider::Subscription counts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The members for a keyword with the picked ones: a community's or a group chat's, paged by the service (50 a
// page, "after" the page number), or a direct conversation's two parties, matched locally. A new keyword keeps
// the old rows until its first page arrives. With excluded user ids, those and the signed-in user are left out.
class RoleMemberList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY changed FINAL)
  Q_PROPERTY(QString excludeRole MEMBER excludeRole_ NOTIFY changed FINAL)
  Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY changed FINAL)
  Q_PROPERTY(bool excludeBot MEMBER excludeBot_ NOTIFY changed FINAL)
  Q_PROPERTY(QStringList excludedUserIds READ excludedUserIds WRITE setExcludedUserIds NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  Q_PROPERTY(bool ended READ ended NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)

 public:
  enum Role { UserIdRole = Qt::UserRole + 1, NameRole, AvatarRole, SelectedRole };
  explicit RoleMemberList(QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  bool loaded() const { return loaded_; }
  bool ended() const { return ended_; }
  int count() const { return rowCount(); }
  int selectedCount() const { return int(selected_.size()); }

  QString conversationId() const { return conversationId_; }
  // Read once: a later change of the conversation is not followed.
  void setConversationId(const QString& id);
  QStringList excludedUserIds() const { return excludedUserIds_.value_or(QStringList()); }
  // Drops the loaded rows of newly excluded users at once, without a reload.
  void setExcludedUserIds(const QStringList& ids);

  Q_INVOKABLE void refresh();
  Q_INVOKABLE void loadMore();
  Q_INVOKABLE void toggle(int row);
  std::vector<models::UserStruct> selectedUsers() const;
  // A loaded page: the first replaces the rows, later ones append.
  void takePage(int page, MemberPage cut);

 signals:
  void changed();
  void selectionChanged();

 private:
  void load(bool refresh);
  QString communityId_;
  QString keyword_;
  QString excludeRole_;
  QString conversationId_;
  bool excludeBot_ = false;
  std::optional<QStringList> excludedUserIds_;
  std::vector<models::UserStruct> rows_;
  std::set<std::string> selected_;
  std::vector<models::UserStruct> selectedUsers_;
  int page_ = 0;
  int generation_ = 0;
  bool loaded_ = false;
  bool ended_ = false;
  bool loading_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One step of the new role wizard: the body handed on by the routes, the templates of step 2 and the creation
// of step 3. A creation under way ignores further presses; once the role exists a retry only adds the members.
class NewRoleStep : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int step READ step WRITE setStep NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList templates READ templates NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  Q_PROPERTY(QString initialName READ initialName CONSTANT FINAL)
  Q_PROPERTY(double initialColor READ initialColor CONSTANT FINAL)

 public:
  explicit NewRoleStep(QObject* parent = nullptr);
  ~NewRoleStep() override;
  int step() const { return step_; }
  void setStep(int step);
  QString communityId() const { return communityId_; }
  QVariantList templates() const { return templates_; }
  bool busy() const { return busy_; }
  QString initialName() const;
  double initialColor() const;

  // Step 1.
  Q_INVOKABLE void next(const QString& name, const QVariant& color);
  // Step 2: the template at `index` (none when out of range), or step 1's body unchanged.
  Q_INVOKABLE void nextWithTemplate(int index);
  Q_INVOKABLE void skip();
  // Step 3: with the list's picked members, or none.
  Q_INVOKABLE void create(RoleMemberList* members);
  // The template description as rich text with checks in place of list dashes.
  Q_INVOKABLE QString descriptionHtml(int index, const QString& checkColor) const;

  const api::CreateRoleBody& body() const { return body_; }

 signals:
  void changed();

 private:
  void readRoute();
  void loadTemplates();
  void pushAndForward(const QString& location, api::CreateRoleBody body);
  int step_ = 0;
  QString communityId_;
  api::CreateRoleBody body_;
  std::vector<models::RoleTemplateStruct> templateRecords_;
  QVariantList templates_;
  models::RolePtr created_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::roles
