// Creating a group chat: the friend picker of the create sheet, the shared create steps, and the sheet's opener.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/QQmlParserStatus>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/chat/group_chat/src/friend_pick_list.h"
#include "business_layer/src/providers/contacts/friend_model.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "provider/src/provider.h"

namespace korvella::chat {

// ---- GroupCreateMixin: what every create-group screen does ----

// The friends of the friend model whose accounts are not deleted, in its order; read once.
std::vector<bl::FriendInfo> getFriendList(provider::Container& ref);
// The lower-cased user id, user name and nickname of each entry of a list, worked out once per list so that a
// keystroke only compares.
using FriendSearchKeys = std::vector<std::array<QString, 3>>;
FriendSearchKeys friendSearchKeys(const std::vector<bl::FriendInfo>& list);
// The indices of the entries of `list` whose user id, names or the user's remark for them contain `text`, in order.
std::vector<int> searchFriends(provider::Container& ref, const std::vector<bl::FriendInfo>& list,
                               const FriendSearchKeys& keys, const QString& text);
// Sends the create request (a refusal is toasted and raised). `answered` runs as soon as the service created the
// group; from then on nothing raises: the group is stored, put on top of the list, `created` runs, and after the
// open delay the chat opens. A failed local step is logged and `created` still runs.
QCoro::Task<models::DmChannelStruct> createGroup(api::CreateGroupBody body, std::function<void()> created,
                                                 std::function<void()> answered = {});

// Where creating goes; unset members use the home route and the desktop conversation selection.
struct GroupCreatePorts {
  std::function<void()> backHome;
  std::function<void(const std::string& channelId)> openChannel;
  std::chrono::milliseconds openDelay{500};
};
GroupCreatePorts& groupCreatePorts();

// Opens the create sheet (a dialog on the desktop) with `selectIds` ticked; completes when it closes.
QCoro::Task<> showCreateGroupChatDialog(std::vector<std::string> selectIds = {});
// The group dialogs, started from QML without waiting.
class GroupChatLauncher : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE void showCreateGroupChatDialog(const QStringList& selectIds = {});
  Q_INVOKABLE void openGroupInvite(const QString& channelId);
};

// The create sheet's state: the friends in letter sections, a local search, the selection with its limit and
// the privacy switch; "Create" sends once.
class GroupCreatePicker : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QStringList selectIds READ selectIds WRITE setSelectIds NOTIFY selectionChanged FINAL)
  Q_PROPERTY(korvella::chat::FriendPickList* friends READ friends CONSTANT FINAL)
  Q_PROPERTY(korvella::chat::FriendPickList* results READ results CONSTANT FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged FINAL)
  Q_PROPERTY(int memberLimit READ memberLimit NOTIFY memberLimitChanged FINAL)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool isPrivate READ isPrivate WRITE setIsPrivate NOTIFY isPrivateChanged FINAL)
  Q_PROPERTY(bool creating READ creating NOTIFY creatingChanged FINAL)
 public:
  explicit GroupCreatePicker(QObject* parent = nullptr);
  ~GroupCreatePicker() override;
  void classBegin() override {}
  void componentComplete() override;

  QStringList selectIds() const;
  void setSelectIds(const QStringList& ids);
  FriendPickList* friends() const { return friends_; }
  FriendPickList* results() const { return results_; }
  bool searching() const { return searching_; }
  int memberLimit() const { return memberLimit_; }
  int selectedCount() const { return int(selection_.size()); }
  QString subtitle() const;
  bool isPrivate() const { return isPrivate_; }
  void setIsPrivate(bool on);
  bool creating() const { return creating_; }
  const std::vector<std::string>& selection() const { return selection_; }

  // The friend list, read once (also called when the sheet first shows).
  void load();
  // Tests and benchmarks: the friend list without the friend model.
  void setFriends(std::vector<bl::FriendInfo> friends);
  // Debounced under this page's own key: the trimmed text filters the friends.
  Q_INVOKABLE void onSearch(const QString& text);
  // A tap on a row or its checkbox; a refusal toasts the limit.
  Q_INVOKABLE void toggle(const QString& userId);
  Q_INVOKABLE bool isSelected(const QString& userId) const;
  Q_INVOKABLE void create();

  // Tests: the search delay; the search runs at once when it is 0.
  static int& debounceMs();
  QString debounceKey() const { return debounceKey_; }

 signals:
  void selectionChanged();
  void searchingChanged();
  void memberLimitChanged();
  void isPrivateChanged();
  void creatingChanged();
  void refused(const QString& text);

 private:
  void runSearch(const QString& text);
  void setCreating(bool on);
  std::vector<std::string> selection_;
  void setAll(std::vector<bl::FriendInfo> friends);
  FriendPickList::Source all_ = std::make_shared<const std::vector<bl::FriendInfo>>();
  FriendSearchKeys keys_;  // of all_, made on the first search
  FriendPickList* friends_;
  FriendPickList* results_;
  bool loaded_ = false, searching_ = false, isPrivate_ = false, creating_ = false, answered_ = false;
  int memberLimit_ = 100;
  QString debounceKey_;
  provider::Subscription settings_, friendsWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
