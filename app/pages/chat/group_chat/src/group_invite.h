// Bringing friends into a group chat: added at once in the direct-add modes (the member limit applies, present
// members show ticked and locked), or sent the group's invitation link when the owner confirms joins.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtQml/QQmlParserStatus>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/components/dialogs/src/dialog_host.h"

#include "app/pages/chat/group_chat/src/friend_pick_list.h"
#include "app/pages/chat/group_chat/src/group_pick_rules.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/api/invite_api.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::chat {

// Where inviting goes; unset members use the real stores and timers.
struct GroupInvitePorts {
  std::chrono::milliseconds joinEventDelay{1000};
  // Sends one text into the one-to-one chat with the user; true when it ended sent. Default: the message store.
  std::function<QCoro::Task<bool>(std::string userId, std::string text)> sendToFriend;
  // The one toast after link messages ended. Default: the design toast.
  std::function<void(bool allSent)> sentToast;
};
GroupInvitePorts& groupInvitePorts();

// Opens the invite dialog of the group; completes when it closes.
QCoro::Task<> openGroupInvite(std::string channelId);
// A group chat's desktop dialog of this module: `page` (a QML file of the module) for the channel, the larger
// width, 32 padding and a close button.
components::DialogRouteOptions groupChatDialog(const QString& page, const std::string& channelId, int maxHeight);

class GroupInvitePicker : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY loadedChanged FINAL)
  Q_PROPERTY(bool exists READ exists NOTIFY loadedChanged FINAL)
  Q_PROPERTY(bool ownerConfirm READ ownerConfirm NOTIFY loadedChanged FINAL)
  Q_PROPERTY(QString groupName READ groupName NOTIFY loadedChanged FINAL)
  Q_PROPERTY(korvella::chat::FriendPickList* friends READ friends CONSTANT FINAL)
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
  Q_PROPERTY(int memberLimit READ memberLimit NOTIFY memberLimitChanged FINAL)
  // 0 while the link loads, 1 when it failed, 2 when it is there.
  Q_PROPERTY(int linkState READ linkState NOTIFY linkChanged FINAL)
  Q_PROPERTY(QString inviteLink READ inviteLink NOTIFY linkChanged FINAL)
  Q_PROPERTY(QString expiryText READ expiryText NOTIFY linkChanged FINAL)
  Q_PROPERTY(bool inviting READ inviting NOTIFY invitingChanged FINAL)
 public:
  explicit GroupInvitePicker(QObject* parent = nullptr);
  ~GroupInvitePicker() override;
  void classBegin() override {}
  void componentComplete() override;

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool exists() const { return group_.has_value(); }
  bool ownerConfirm() const;
  QString groupName() const;
  FriendPickList* friends() const { return friends_; }
  QString searchText() const { return searchText_; }
  void setSearchText(const QString& text);
  int selectedCount() const { return int(selection_.size()); }
  int memberLimit() const { return memberLimit_; }
  int linkState() const { return linkState_; }
  QString inviteLink() const;
  QString expiryText() const { return expiryText_; }
  bool inviting() const { return inviting_; }
  const std::vector<std::string>& selection() const { return selection_; }
  const std::vector<std::string>& memberIds() const { return memberIds_; }

  Q_INVOKABLE void toggle(const QString& userId);
  Q_INVOKABLE bool isSelected(const QString& userId) const;
  // The bulk action: "Add" (pull) or "Invite" (a link message to each chosen friend).
  Q_INVOKABLE void invite();
  // The row's "Invite" in owner-confirm mode.
  Q_INVOKABLE void inviteRow(const QString& userId);
  // The link's settings; a saved link replaces the shown one with its expiry.
  Q_INVOKABLE void openLinkSettings();

 signals:
  void loadedChanged();
  void searchTextChanged();
  void selectionChanged();
  void memberLimitChanged();
  void linkChanged();
  void invitingChanged();
  void refused(const QString& text);
  // The bulk action went through: the dialog closes.
  void closeRequested();

 private:
  void start();
  void reshow();
  QCoro::Task<> loadGroupMemberIds();
  void watchLink();
  void showLink(const provider::AsyncValue<api::CreateInviteCodeResult>& link);
  void setInviting(bool on);
  bool isMember(const std::string& id) const;
  QString channelId_;
  std::optional<models::DmChannelStruct> group_;
  std::vector<std::string> selection_, memberIds_, friendIds_, invited_;
  std::vector<InviteCandidate> candidates_;
  FriendPickList* friends_;
  QString searchText_, expiryText_;
  std::string code_;
  int memberLimit_ = 100, linkState_ = 0;
  bool started_ = false, inviting_ = false, complete_ = false;
  provider::Subscription settings_, relations_, link_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
