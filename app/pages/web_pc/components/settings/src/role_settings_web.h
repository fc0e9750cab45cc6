// The community's role pages of the desktop settings: the role list with its order, counts, deletion and
// creation, and the role editor's selection, tabs and saves. Who may edit which role is decided here; the
// service still decides.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/web_pc/components/settings/src/single_move.h"
#include "data_access_layer/src/models/role.h"
#include "provider/src/provider.h"

namespace korvella::webpc::settings {

// "no members", "1 member", else the count with the locale's grouping and " Members".
QString roleMemberCountText(int64_t count);

// Of the community's roles highest first (everyone left out): every role for the owner or an administrator,
// with manageRoles the roles strictly below one's own highest role, otherwise none.
std::vector<models::RolePtr> editableRolesFor(const std::vector<models::RolePtr>& sortedOthers, bool isOwner,
                                              uint64_t bits, const models::RolePtr& highest);

// `ids` with `dragged` moved just before `target` (to the end when `target` is empty); unchanged when either is
// missing or the drop lands where the role already is.
std::vector<std::string> moveRoleBefore(std::vector<std::string> ids, const std::string& dragged,
                                        const std::string& target);

// The editor's tabs: Overview (0) and Member Management (2) only for a role, the latter never for a bot role.
QVariantList roleEditorTabs(bool systemEntry, bool bot);
// The tab shown when `wanted` is not offered: Permission Settings.
int roleEditorTab(int wanted, bool systemEntry, bool bot);

class RoleListWebModel : public MovingListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  // Trimmed by the caller; while set, nothing can be dragged.
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY changed FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
  // No role may be changed: the rows are shown, nothing moves.
  Q_PROPERTY(bool readOnly READ readOnly NOTIFY changed FINAL)
  Q_PROPERTY(bool ownerUser READ ownerUser NOTIFY changed FINAL)

 public:
  enum Role { RoleIdRole = Qt::UserRole + 1, NameRole, ColorRole, CountTextRole, DeletableRole, BotRole };
  explicit RoleListWebModel(QObject* parent = nullptr);
  ~RoleListWebModel() override;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  int count() const { return int(shown_.size()); }
  bool readOnly() const { return readOnly_; }
  bool ownerUser() const { return ownerUser_; }

  // Whether a role dropped on the row of `targetId` (empty: the end) would be taken.
  Q_INVOKABLE bool accepts(const QString& draggedId, const QString& targetId) const;
  // Shows the new order at once and sends it; a refusal is toasted and the old order comes back.
  Q_INVOKABLE void move(const QString& draggedId, const QString& targetId);
  Q_INVOKABLE QString deleteQuestion(const QString& roleId) const;
  Q_INVOKABLE void deleteRole(const QString& roleId);
  // "New Role"; `created` with its id once the service made it.
  Q_INVOKABLE void createRole();
  Q_INVOKABLE QString roleName(const QString& roleId) const;
  // Reads the roles state afresh (after a save elsewhere).
  Q_INVOKABLE void reload();

 signals:
  void changed();
  void created(const QString& roleId);
  void moved();

 private:
  void show();
  QString communityId_;
  QString keyword_;
  std::vector<models::RolePtr> editable_;
  std::vector<models::RolePtr> shown_;
  std::optional<std::map<std::string, int64_t>> counts_;
  bool readOnly_ = false;
  bool ownerUser_ = false;
  bool moving_ = false;
  provider::Subscription countsWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The editor's state: the selected entry (a role id, the community id for everyone, "owner"), its tab, what
// the entry shows, and the saves of the Overview and Permission Settings tabs.
class RoleEditorWebModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed FINAL)
  Q_PROPERTY(int tab READ tab NOTIFY changed FINAL)
  Q_PROPERTY(bool found READ found NOTIFY changed FINAL)
  Q_PROPERTY(bool systemEntry READ systemEntry NOTIFY changed FINAL)
  Q_PROPERTY(bool ownerEntry READ ownerEntry NOTIFY changed FINAL)
  Q_PROPERTY(bool everyoneEntry READ everyoneEntry NOTIFY changed FINAL)
  Q_PROPERTY(bool bot READ bot NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed FINAL)
  // The stored role: bumps on every change of its record, which restarts the tabs.
  Q_PROPERTY(int revision READ revision NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(double color READ color NOTIFY changed FINAL)
  Q_PROPERTY(bool mentionable READ mentionable NOTIFY changed FINAL)
  // Decimal text of the 64-bit set; every bit for the owner entry.
  Q_PROPERTY(QString permissions READ permissions NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)

 public:
  explicit RoleEditorWebModel(QObject* parent = nullptr);
  ~RoleEditorWebModel() override;
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString selectedId() const { return selectedId_; }
  int tab() const;
  bool found() const { return ownerEntry() || bool(role_); }
  bool systemEntry() const { return ownerEntry() || everyoneEntry(); }
  bool ownerEntry() const;
  bool everyoneEntry() const { return !selectedId_.isEmpty() && selectedId_ == communityId_; }
  bool bot() const { return role_ && role_->type == models::CommunityRoleType::bot; }
  QString title() const;
  QVariantList tabs() const { return roleEditorTabs(systemEntry(), bot()); }
  int revision() const { return revision_; }
  QString name() const;
  double color() const;
  bool mentionable() const { return role_ && role_->mentionable; }
  QString permissions() const;
  bool busy() const { return busy_; }

  // A role keeps the tab; everyone and the owner entry open Permission Settings.
  Q_INVOKABLE void select(const QString& id, int tab = -1);
  Q_INVOKABLE void setTab(int tab);
  // Sends only "permissions"; `saved` once stored, a refusal is toasted and `saveFailed`.
  Q_INVOKABLE void savePermissions(const QString& permissions);
  // `changes`: the Overview fields that differ from the stored role.
  Q_INVOKABLE void saveBase(const QVariantMap& changes);

 signals:
  void changed();
  void saved();
  void saveFailed();

 private:
  void readRole();
  void runSave(QCoro::Task<> save);
  QString communityId_;
  QString selectedId_;
  int tab_ = 0;
  models::RolePtr role_;
  int revision_ = 0;
  bool busy_ = false;
  provider::Subscription rolesWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::webpc::settings
