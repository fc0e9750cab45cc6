// The body of every "invite to community" surface: the channel's invitation link with its expiry, the user's
// conversations with a search, and "Invite", which sends the link into one of them.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/search/src/invite_friends.h"
#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::components {

// Where the panel reaches beyond this module; unset members show the design toast and open nothing.
struct InvitePanelPorts {
  // The link settings of the invite channel; a saved code reaches the panel through the channel's link.
  std::function<void(std::string channelId)> openLinkSettings;
  std::function<void(bool sent, QString text)> toast;
};
InvitePanelPorts& invitePanelPorts();

// One conversation the panel offers, with its names taken once for the search.
struct Invitee {
  models::DmChannelStruct dm;
  std::optional<InviteeNames> names;
  QString title;
  // The names lower-cased once, for the search.
  std::optional<InviteeNames> lowered;
  QString loweredGroupName;
};
Invitee makeInvitee(models::DmChannelStruct dm, std::optional<InviteeNames> names);

class InviteeList : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS
 public:
  enum Role { ChannelIdRole = Qt::UserRole + 1, TitleRole, UserIdRole, GroupRole, CryptoRole, StateRole };
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(shown_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void setRows(std::vector<const Invitee*> rows, std::function<InviteRowState(const std::string&)> state);
  void refresh(const std::string& channelId);
  const std::vector<const Invitee*>& rows() const { return shown_; }

 private:
  std::vector<const Invitee*> shown_;
  std::function<InviteRowState(const std::string&)> state_;
};

// The conversations a keyword keeps, in their order.
std::vector<const Invitee*> filterInvitees(const std::vector<Invitee>& all, const QString& keyword);

class InviteFriendsPanel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY startedChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY startedChanged FINAL)
  // The route page that shows the panel: its community and channel come from the route.
  Q_PROPERTY(QString pageKey READ pageKey WRITE setPageKey NOTIFY startedChanged FINAL)
  Q_PROPERTY(bool exists READ exists NOTIFY startedChanged FINAL)
  Q_PROPERTY(QString inviteChannelId READ inviteChannelId NOTIFY startedChanged FINAL)
  // 0 while the code loads, 1 when it could not be had, 2 when it is there.
  Q_PROPERTY(int linkState READ linkState NOTIFY linkChanged FINAL)
  Q_PROPERTY(QString code READ code NOTIFY linkChanged FINAL)
  Q_PROPERTY(QString expiryText READ expiryText NOTIFY linkChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged FINAL)
  Q_PROPERTY(korvella::components::InviteeList* invitees READ invitees CONSTANT FINAL)
  // The empty view's text; empty while rows show.
  Q_PROPERTY(QString emptyText READ emptyText NOTIFY keywordChanged FINAL)
 public:
  explicit InviteFriendsPanel(QObject* parent = nullptr);
  ~InviteFriendsPanel() override;
  void classBegin() override {}
  void componentComplete() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_.value_or(QString()); }
  void setChannelId(const QString& id);
  QString pageKey() const { return pageKey_; }
  void setPageKey(const QString& key);
  bool exists() const { return exists_; }
  QString inviteChannelId() const { return QString::fromStdString(inviteChannelId_); }
  int linkState() const { return linkState_; }
  QString code() const { return QString::fromStdString(code_); }
  QString expiryText() const { return expiryText_; }
  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  InviteeList* invitees() const { return list_; }
  QString emptyText() const;
  InviteRowState rowState(const std::string& channelId) const;

  // Sends the link into the conversation; a row being sent or invited takes no more presses.
  Q_INVOKABLE void invite(const QString& channelId);
  Q_INVOKABLE void openLinkSettings();

 signals:
  void startedChanged();
  void linkChanged();
  void keywordChanged();

 private:
  void start();
  void showLink(const provider::AsyncValue<api::CreateInviteCodeResult>& link);
  void setRowState(const std::string& channelId, InviteRowState state);
  QCoro::Task<> send(std::string channelId, std::string link);

  QString communityId_, pageKey_, keyword_, expiryText_;
  std::optional<QString> channelId_;
  std::string inviteChannelId_, code_;
  std::vector<Invitee> all_;
  std::vector<std::pair<std::string, InviteRowState>> states_;
  InviteeList* list_;
  int linkState_ = 0;
  bool complete_ = false, started_ = false, exists_ = false, expirySet_ = false;
  provider::Subscription link_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::components
