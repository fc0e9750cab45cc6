// Ringing members of a group chat into a call: with no call running the picked members are rung as it starts;
// with one running they are invited into it. A call holds at most 16 people, whatever the group's own limit.
#pragma once

#include <QtQml/qqml.h>
#include <QtCore/QObject>
#include <QtQml/QQmlParserStatus>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/pages/chat/group_chat/src/friend_pick_list.h"
#include "data_access_layer/src/http/http_types.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::chat {

inline constexpr int kGroupCallLimit = 16;
inline constexpr int kGroupCallPageSize = 50;

// Places left for picks: the present members (in the call, and the caller) take theirs.
inline int callPickRoom(int presentCount) { return kGroupCallLimit - presentCount; }
// The call can take no one more.
inline bool groupCallFull(int attendees) { return attendees >= kGroupCallLimit; }

enum class MemberLoad { success, noMore, fail };
// A search shows one page; else a short page is the last.
MemberLoad memberPageResult(bool searching, int usersInPage);

// The counter: nothing while starting a call, else picked and present against the limit.
QString callCountTip(bool runningCall, int selected, int present);

// The user-name line of a member is hidden only in a privacy-protected group, for people who are not bots, not
// the user and not friends.
inline bool callRowUsernameShown(bool groupPrivate, bool bot, bool self, bool isFriend) {
  return !groupPrivate || bot || self || isFriend;
}

// Where the picker reaches the call engine; unset members use the real services.
struct GroupCallPorts {
  // Opens the group's call with the microphone on or off, ringing `ring`; true when it opened.
  std::function<QCoro::Task<bool>(std::string channelId, bool microphoneOn, std::vector<std::string> ring)>
      openGroupVideoRoom;
  // The room-full notice; completes when it is closed.
  std::function<QCoro::Task<>()> showRoomFull;
};
GroupCallPorts& groupCallPorts();

class GroupCallPicker : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString channelId READ channelId WRITE setChannelId NOTIFY loadedChanged FINAL)
  // The group is known to the conversation state; otherwise the page shows nothing.
  Q_PROPERTY(bool exists READ exists NOTIFY loadedChanged FINAL)
  // A call was running when the page opened: "OK" invites into it.
  Q_PROPERTY(bool runningCall READ runningCall NOTIFY loadedChanged FINAL)
  Q_PROPERTY(korvella::chat::FriendPickList* members READ members CONSTANT FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)
  Q_PROPERTY(bool searching READ searching NOTIFY loadingChanged FINAL)
  Q_PROPERTY(bool noMore READ noMore NOTIFY loadingChanged FINAL)
  Q_PROPERTY(bool microphoneOn READ microphoneOn WRITE setMicrophoneOn NOTIFY microphoneOnChanged FINAL)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
  Q_PROPERTY(QString countTip READ countTip NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
 public:
  explicit GroupCallPicker(QObject* parent = nullptr);
  ~GroupCallPicker() override;
  void classBegin() override {}
  void componentComplete() override;
  // The debounce of search text, 50 ms; tests may set 0 for at once.
  static int& debounceMs();

  QString channelId() const { return channelId_; }
  void setChannelId(const QString& id);
  bool exists() const { return exists_; }
  bool runningCall() const { return !messageId_.empty(); }
  FriendPickList* members() const { return members_; }
  bool loading() const { return loading_; }
  bool searching() const { return searching_; }
  bool noMore() const { return lastLoad_ == MemberLoad::noMore; }
  bool microphoneOn() const { return microphoneOn_; }
  void setMicrophoneOn(bool on);
  int selectedCount() const { return int(selection_.size()); }
  QString countTip() const;
  bool busy() const { return busy_; }
  const std::vector<std::string>& selection() const { return selection_; }
  const std::vector<std::string>& present() const { return present_; }

  Q_INVOKABLE void toggle(const QString& userId);
  Q_INVOKABLE bool isSelected(const QString& userId) const;
  Q_INVOKABLE bool isPresent(const QString& userId) const;
  // Every change of the search field.
  Q_INVOKABLE void onSearch(const QString& text);
  // The end of the list was reached.
  Q_INVOKABLE void loadMore();
  // "Start group call".
  Q_INVOKABLE void openVideoRoom();
  // "OK" into the running call.
  Q_INVOKABLE void inviteMembers();

 signals:
  void loadedChanged();
  void loadingChanged();
  void microphoneOnChanged();
  void selectionChanged();
  void busyChanged();
  void refused(const QString& text);
  // The page's work is done (started, invited, or the call was full): it closes.
  void closeRequested();

 private:
  void start();
  void runSearch(const QString& text);
  QCoro::Task<> loadData(bool isInit);
  int attendeeCount() const;
  std::vector<std::string> inCallIds() const;
  void setBusy(bool on);
  void setLoading(bool on);
  QCoro::Task<> roomFull();
  QString channelId_;
  std::string messageId_, debounceKey_;
  std::vector<std::string> selection_, present_;
  std::vector<models::UserStruct> users_;
  FriendPickList* members_;
  std::shared_ptr<dal::CancelToken> cancel_;
  int page_ = 1;
  QString keyword_;
  MemberLoad lastLoad_ = MemberLoad::success;
  bool exists_ = false, loading_ = true, searching_ = false, microphoneOn_ = true, busy_ = false, complete_ = false,
       started_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::chat
