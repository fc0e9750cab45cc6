// The member pane beside a channel's chat: the channel's role groups and members paged by index as rows are
// built (or, for a voice channel, who is in its call), and the actions of the user card and user menu.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include <qcoro/qcorotask.h>
#include <string>

#include "app/pages/home/windows/member_list/src/member_decisions.h"
#include "app/pages/home/windows/member_list/src/member_paging.h"

namespace korvella::home {

// The clock mute expiries are measured against; unset, the server-aligned clock.
std::function<QDateTime()>& memberListClock();

// Ask, then kick (or ban) the member on the service. After success the member's channel overwrites go, the
// success toast shows and `removed` runs last; a refusal is toasted and changes nothing.
void kickOutMember(std::string communityId, std::string userId, bool bot, std::function<void()> removed);
void banMember(std::string communityId, std::string userId, std::function<void()> removed);
// The same, awaited: true once the member is gone and the confirmation has closed itself, so that the caller
// may close what lay under it. A bot removed either way fires GlobalEventBotQuit.
QCoro::Task<bool> confirmKickOut(std::string communityId, std::string userId, bool bot);
QCoro::Task<bool> confirmBan(std::string communityId, std::string userId, bool bot);
// Ask, then lift the member's mute and clear its expiry; a refusal is toasted and keeps the mute.
void unmuteMember(std::string communityId, std::string userId);
// The mute form: [{label, value}] with the seconds as value, the default first.
QVariantList memberMuteOptionList();
// Mutes on the service, then sets the member's mute end and runs `done(ok)` while `alive`; a refusal toasts and
// keeps the form.
void saveMemberMute(std::string communityId, std::string userId, int seconds, const QString& reason, QJSValue done,
                    std::shared_ptr<bool> alive);
// The user's invitation link in the send sheet, to pass on to friends; a failed link is toasted.
void recommendUser(std::string userId, std::string communityId, std::shared_ptr<bool> alive = {});

class MemberListPane;

class MemberRowsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    KindRole = Qt::UserRole + 1,  // "header", "member" or "placeholder"
    TextRole,
    UserIdRole,
    AvatarRole,
    BotRole,
    OfficialRole,
    FirstRole,
    LastRole,
    TappableRole,
    ColorRole,
  };
  explicit MemberRowsModel(MemberListPane* pane);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  void totalChanged(int64_t oldTotal, int64_t newTotal);
  void rowsChanged(int64_t first, int64_t last);
  void allChanged();

 private:
  MemberListPane* pane_;
  int64_t shown_ = 0;
};

class MemberListPane : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(MemberListController)
  Q_PROPERTY(QString communityId READ communityId WRITE setCommunityId NOTIFY keysChanged FINAL)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY keysChanged FINAL)
  // "none" (no such channel), "voice" or "members".
  Q_PROPERTY(QString view READ view NOTIFY viewChanged FINAL)
  Q_PROPERTY(bool profilesPrivate READ profilesPrivate NOTIFY viewChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
 public:
  explicit MemberListPane(QObject* parent = nullptr);
  ~MemberListPane() override;

  QString communityId() const { return communityId_; }
  void setCommunityId(const QString& id);
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  QString view() const;
  bool profilesPrivate() const { return private_; }
  int count() const { return int(pager_.total()); }
  QAbstractItemModel* rows() { return &rows_; }
  MemberPager& pager() { return pager_; }

  // Row content, for the model.
  QVariant rowData(int64_t index, int role) const;

  Q_INVOKABLE void refresh();
  // The channel's search page; the desktop's field over the list opens it.
  Q_INVOKABLE void openSearch();
  // Removes the member row, and its group's header when the member was the group's only one.
  Q_INVOKABLE bool removeDataByIndex(int index);
  // A tap on a member row: the cached user takes the row's names and picture. False when the row is inert.
  Q_INVOKABLE bool tapRow(int index);
  // Before a member row's right-click menu opens: the user store takes the row's user, whose record the menu
  // reads. False when the row is inert.
  Q_INVOKABLE bool holdRowUser(int index);
  // The user card: {userId, name, username, avatar, bot, official, masked}.
  Q_INVOKABLE QVariantMap cardOf(int index) const;
  // The right-click menu: {label, dangerous, isDivider, action} per entry.
  Q_INVOKABLE QVariantList menuEntries(int index) const;
  Q_INVOKABLE void runMenuAction(int index, const QString& action);
  // The full profile's "more" menu: the user information entries without "View full profile" and without the
  // moderation entries, while the row still holds that user; none otherwise.
  Q_INVOKABLE QVariantList profileMenuEntries(int index, const QString& userId) const;
  // Runs an entry of that menu, only while the row still holds that user.
  Q_INVOKABLE void runProfileMenuAction(int index, const QString& userId, const QString& action);

  // The mute form: [{label, value}] with the seconds as value, the default first.
  Q_INVOKABLE QVariantList muteOptions() const;
  Q_INVOKABLE int muteReasonMaxLength() const { return kMuteReasonMaxLength; }
  // Mutes on the service, then sets the member's mute end and runs `done(ok)`; a refusal toasts and keeps the form.
  Q_INVOKABLE void saveMute(const QString& userId, int seconds, const QString& reason, const QJSValue& done);

 signals:
  void keysChanged();
  void viewChanged();
  void countChanged();
  void remarkRequested(const QString& userId, const QString& username);
  void profileRequested(int index);
  // The mute form, which the pane's view holds: "muteForm".
  void screenRequested(const QString& what, const QString& userId);

 private:
  struct Links;
  void subscribe();
  void applyContext();
  UserMenuInput menuInput(const MemberItem& item) const;
  std::optional<QString> remarkFor(const std::string& userId) const;
  void kick(int index, const MemberItem& item);
  void ban(int index, const MemberItem& item);
  void unmute(const std::string& userId);
  void recommend(const std::string& userId);
  void openConversation(const std::string& userId);
  void removeUser(const std::string& userId);

 public:
  // A member banned or kicked from elsewhere leaves the list.
  Q_INVOKABLE void forgetUser(const QString& userId) { removeUser(userId.toStdString()); }

 private:
  QString communityId_;
  QString channelId_;
  bool private_ = false;
  bool channelKnown_ = false;
  bool voice_ = false;
  MemberPager pager_;
  MemberRowsModel rows_;
  std::unique_ptr<Links> links_;
};

// Who is in a voice channel's call, in the call state's order; attendees without a user id are left out.
class VoiceMemberList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY channelIdChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
 public:
  enum Role { UserIdRole = Qt::UserRole + 1 };
  explicit VoiceMemberList(QObject* parent = nullptr);
  ~VoiceMemberList() override;
  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  int count() const { return int(ids_.size()); }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void channelIdChanged();
  void countChanged();

 private:
  struct Links;
  void setIds(std::vector<std::string> ids);
  QString channelId_;
  std::vector<std::string> ids_;
  std::unique_ptr<Links> links_;
};

}  // namespace korvella::home
