// Who may see a private channel on the desktop permission page: the roles and members whose overwrite allows
// the view bit, with the owner and the administrator roles always listed and never removable; and the picker
// that grants or withdraws the view bit of roles and members, one request each, in the order they changed.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/role.h"
#include "provider/src/provider.h"

namespace korvella::webpc::settings {

struct AccessTarget {
  std::string id;
  bool isUser = false;
  bool operator==(const AccessTarget&) const = default;
};

// The picker's wanted states in the order the targets were first changed; a target toggled back to its current
// state leaves.
class PendingAccess {
 public:
  void toggle(const AccessTarget& target, bool current, bool wanted);
  std::optional<bool> wanted(const AccessTarget& target) const;
  const std::vector<std::pair<AccessTarget, bool>>& items() const { return items_; }
  // The first `count` were stored.
  void dropFirst(size_t count);

 private:
  std::vector<std::pair<AccessTarget, bool>> items_;
};

// The owner always sees it; otherwise only a member overwrite's allow counts.
bool memberHasAccess(bool isOwner, const models::ChannelOverwrite* overwrite);
// An administrator role always sees it; otherwise a role overwrite decides, its neutral bit falling back to the
// role's own permissions.
bool roleHasAccess(const models::RoleStruct& role, const models::ChannelOverwrite* overwrite);
// Granting allows the view bit and lifts its deny; withdrawing makes it neutral. Other bits stay.
models::ChannelOverwrite withViewWanted(models::ChannelOverwrite overwrite, bool wanted);
// The page's selection after its list changed: kept while listed, else the everyone role.
QString keptSelection(const QString& selected, const QString& everyoneId, const QStringList& listed);

// The lists of the access section: roles {id, name, color, tag, locked, tooltip}, members {id, tag, locked,
// tooltip}.
class ChannelAccessSection : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList roles READ roles NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList members READ members NOTIFY changed FINAL)
 public:
  explicit ChannelAccessSection(QObject* parent = nullptr);
  ~ChannelAccessSection() override;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QVariantList roles() const { return roles_; }
  QVariantList members() const { return members_; }
  Q_INVOKABLE QString keptSelection(const QString& selected, const QString& everyoneId, const QStringList& listed) const {
    return settings::keptSelection(selected, everyoneId, listed);
  }

 signals:
  void changed();

 private:
  void watch();
  void rebuild();
  QString channelId_, communityId_;
  QVariantList roles_, members_;
  std::vector<provider::Subscription> subscriptions_;
};

// "Add members or roles": the community's roles (filtered by the keyword) and the state of any member row,
// with the changes held until OK.
class ChannelAccessPicker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY changed FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY changed FINAL)
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY changed FINAL)
  // {id, name, color, selected, enabled}
  Q_PROPERTY(QVariantList roles READ roles NOTIFY changed FINAL)
  Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  // Moves with every change, so member rows re-read their state.
  Q_PROPERTY(int revision READ revision NOTIFY changed FINAL)
 public:
  explicit ChannelAccessPicker(QObject* parent = nullptr);
  ~ChannelAccessPicker() override;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  QVariantList roles() const;
  int pendingCount() const { return int(pending_.items().size()); }
  bool busy() const { return busy_; }
  int revision() const { return revision_; }

  Q_INVOKABLE bool memberSelected(const QString& userId) const;
  Q_INVOKABLE bool memberEnabled(const QString& userId) const;
  Q_INVOKABLE void toggle(const QString& id, bool isUser, bool wanted);
  // Sends the changes one at a time; a refusal stops there and keeps the rest. Ends with applied(ok).
  Q_INVOKABLE void apply();

 signals:
  void changed();
  void applied(bool ok);

 private:
  bool currentState(const AccessTarget& target) const;
  bool isOwner(const std::string& userId) const;
  void bump();
  QString channelId_, communityId_, keyword_;
  PendingAccess pending_;
  bool busy_ = false;
  int revision_ = 0;
  std::vector<provider::Subscription> subscriptions_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::webpc::settings
