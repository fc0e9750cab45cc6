// The "Add" panel of a channel's permission page: the community's roles and members matching the search, each
// added to the channel's overwrites with one click as a neutral overwrite (nothing allowed or denied). The
// search follows the field 300 ms after its last change; rows already in the overwrites show a tick and ignore
// clicks. A refused addition is toasted and leaves the row without its tick.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>

#include <memory>
#include <vector>

#include "data_access_layer/src/models/user.h"
#include "provider/src/provider.h"

namespace korvella::app::web_pc {

class RoleManagerAdd : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keysChanged FINAL)
  // The text the lists follow, taken from the field once typing pauses.
  Q_PROPERTY(QString searchText READ searchText NOTIFY listsChanged FINAL)
  Q_PROPERTY(int debounceMs READ debounceMs WRITE setDebounceMs NOTIFY keysChanged FINAL)
  // [{roleId, name, color, added}] and [{userId, name, avatar, added}].
  Q_PROPERTY(QVariantList roles READ roles NOTIFY listsChanged FINAL)
  Q_PROPERTY(QVariantList members READ members NOTIFY listsChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY listsChanged FINAL)
  Q_PROPERTY(bool empty READ empty NOTIFY listsChanged FINAL)
  // Member searches sent (for tests).
  Q_PROPERTY(int searches READ searches NOTIFY listsChanged FINAL)

 public:
  explicit RoleManagerAdd(QObject* parent = nullptr);
  ~RoleManagerAdd() override;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString searchText() const { return searchText_; }
  int debounceMs() const { return debounce_.interval(); }
  void setDebounceMs(int ms);
  QVariantList roles() const { return roles_; }
  QVariantList members() const { return members_; }
  bool loading() const { return loading_; }
  bool empty() const { return !loading_ && roles_.isEmpty() && members_.isEmpty(); }
  int searches() const { return searches_; }

  // A change of the field's text.
  Q_INVOKABLE void type(const QString& text);
  Q_INVOKABLE void addRole(const QString& roleId);
  Q_INVOKABLE void addMember(const QString& userId);

 signals:
  void keysChanged();
  void listsChanged();

 private:
  void watch();
  void rebuildRoles();
  void rebuildMembers();
  void search();
  void add(bool isUser, const std::string& id);
  bool added(const std::string& id) const;
  QString channelId_, communityId_, searchText_, typed_;
  QVariantList roles_, members_;
  std::vector<models::UserStruct> found_;
  bool loading_ = false;
  int searches_ = 0, generation_ = 0;
  QTimer debounce_;
  provider::Subscription rolesWatch_, overwritesWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::app::web_pc
